/*
 * Chooses between the idle and walk loops from the movement direction and mirrors the figure
 * through the sign of its x scale. SetCurDirection drives both: it counts how long a facing has
 * held, turns the figure through SetFacing, then asks for a loop, which is restarted only when its
 * name differs from the clip playing. Clips are started through Figure(), so without a valid
 * animation those calls do nothing.
 */
#include "game/floor/SkeletalFigure.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/skeletal/TrackEntry.h"

REGISTER_COMPONENT(SkeletalFigure) {
    type.Field("autoSwitchIdleWalk", &SkeletalFigure::autoSwitchIdleWalk)
        .Field("idle", &SkeletalFigure::idle)
        .Field("walk", &SkeletalFigure::walk)
        .Field("skAnim", &SkeletalFigure::skAnim);
}

void SkeletalFigure::Awake() {
    if (!skAnim)
        skAnim = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
}

engine::SkeletonAnimation* SkeletalFigure::Figure() const {
    engine::SkeletonAnimation* figure = skAnim.get();
    return figure != nullptr && figure->IsValid() ? figure : nullptr;
}

void SkeletalFigure::SetCurDirection(engine::Vec2 v) {
    curDirection_ = v;
    if (!autoSwitchIdleWalk)
        return;
    if (v == engine::Vec2{}) {
        PlayLoopAnimIfNotPlaying(idle);
        return;
    }
    // A new facing sets the count to 1 and five more frames bring it to 6, which turns the figure.
    // The count then restarts, so a steady walk keeps reapplying its facing and overrides an
    // earlier ForceFlipX. A purely vertical move counts as right.
    const float f = v.x < 0 ? -1.0f : 1.0f;
    if (flipx == f) {
        ++flipBuffer;
        if (flipBuffer >= kFlipFrames) {
            flipBuffer = 0;
            SetFacing(f);
        }
    } else {
        flipx = f;
        flipBuffer = 1;
    }
    PlayLoopAnimIfNotPlaying(walk);
}

void SkeletalFigure::PlayLoopAnimIfNotPlaying(const std::string& animNamte) {
    engine::SkeletonAnimation* figure = Figure();
    if (figure == nullptr || figure->CurrentName(0) == animNamte)
        return;
    figure->SetAnimation(0, animNamte, true);
}

void SkeletalFigure::PlayAnimOnce(const std::string& animName,
                                  std::function<void()> completehandler) {
    engine::SkeletonAnimation* figure = Figure();
    if (figure == nullptr)
        return;
    auto entry = figure->SetAnimation(0, animName, false);
    if (entry && completehandler) {
        entry->onComplete = [handler = std::move(completehandler)](engine::TrackEntry&) {
            handler();
        };
    }
}

void SkeletalFigure::SetAnimPlaySpeed(float timeScale) {
    if (skAnim)
        skAnim->SetTimeScale(timeScale);
}

void SkeletalFigure::ForceFlipX(int flip) {
    SetFacing(static_cast<float>(flip));
}

void SkeletalFigure::SetFacing(float f) {
    if (!skAnim)
        return;
    engine::Transform& t = skAnim->transform();
    engine::Vec3 s = t.localScale();
    // Keeps the size and changes the sign: an x of -0.8 turned right becomes 0.8. A zero scale has
    // no size to keep and becomes 1.
    const float size = std::fabs(s.x) > 0 ? std::fabs(s.x) : 1.0f;
    s.x = f < 0 ? -size : size;
    t.SetLocalScale(s);
}

int SkeletalFigure::Facing() const {
    if (!skAnim)
        return 1;
    return skAnim->transform().localScale().x < 0 ? -1 : 1;
}

void SkeletalFigure::SetMaskEnable(bool b) {
    if (skAnim)
        skAnim->maskInteraction = b ? 1 : 0;
}

// Swaps the names alone: a loop already playing goes on until a later call asks for the new one.
void SkeletalFigure::SwitchAvatar() {
    idle = newStand;
    walk = newMove;
}

void SkeletalFigure::ResetAvatar() {
    idle = stand;
    walk = move;
}
