/*
 * Runs a drop's life on the floor: Place sets the landing line and starts the jump coroutine,
 * which moves the drop frame by frame until its last bounce. Pointer presses swell it, and a
 * release goes through the subclass's Collect and AfterCollect. The jump works on the position and
 * the press tweens on the scale, so the two can overlap.
 */
#include "game/economy/DropItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/audio/MusicControl.h"
#include "game/floor/GameManager.h"

void DropItem::Awake() {
    const engine::Vec3 s = transform().localScale();
    scale = {s.x, 1, 1};
}

void DropItem::Place(engine::Vec3 spawnPosition, engine::Vec2 jumpDirection) {
    isCollected = false;
    transform().SetPosition(spawnPosition);
    planePos = spawnPosition.y;
    StartCoroutine(JumpLogic(jumpDirection));
}

engine::Routine DropItem::JumpLogic(engine::Vec2 jumpDirection) {
    jumping_ = true;
    float power = powerMax;
    int bounces = 0;
    const engine::Vec2 horizontal = jumpDirection.Normalized() * engine::Random::Range(0.2f, 0.5f);
    // The landing line shifts by up to 0.2 either way, so drops from one spawn height do not rest
    // in a straight row.
    planePos += engine::Random::Range(-0.2f, 0.2f);
    spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    // A drop thrown again while still raised keeps the order it rests at.
    if (spriteRenderer && spriteRenderer->sortingOrder != kFlyingOrder)
        restingOrder_ = spriteRenderer->sortingOrder;
    if (spriteRenderer && raisesWhileJumping)
        spriteRenderer->sortingOrder = kFlyingOrder;
    co_await engine::WaitForEndOfFrame();
    while (true) {
        const float dt = engine::Time::deltaTime();
        const engine::Vec3 local = transform().localPosition();
        transform().SetLocalPosition(local + engine::Vec3{horizontal.x * dt, power * dt, 0});
        power -= kGravity * dt;
        // The falling test keeps a drop that is below the line from counting again while it rises.
        // With powerMax 4 the rebounds start at 2 and 1.33, and the third landing ends the jump.
        if (power < 0 && transform().position().y < planePos) {
            ++bounces;
            power = powerMax / static_cast<float>(bounces + 1);
            if (bounces >= kBounces) {
                if (spriteRenderer && raisesWhileJumping)
                    spriteRenderer->sortingOrder = restingOrder_;
                jumping_ = false;
                co_return;
            }
        }
        co_await engine::WaitForEndOfFrame();
    }
}

void DropItem::OnPointerDown() {
    engine::Tweens::Kill(transform());
    engine::Tween::Scale(transform(), scale * kPressScale, kPressSeconds);
}

void DropItem::OnPointerUp() {
    // A release over the GUI, or on a drop already collected, makes no sound and pays nothing.
    if (GameManager::CheckGuiRaycastObjects() || isCollected)
        return;
    MusicControl::Instance().playSound(SoundName::ui_click);
    Collect();
    engine::Tweens::Kill(transform());
    engine::Tween::Scale(transform(), scale, kPressSeconds);
    AfterCollect();
}
