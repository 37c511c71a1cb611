/*
 * Runs two activities side by side during a visit: CountDown, started on entering, times the stay,
 * and Wander, started on arrival, picks a new random point after each walk. Each tap uses up one
 * coin of the balance. Whichever runs out first, the balance or the time, calls Exit, and the base
 * class then stops the other. ResetOwn refills the balance for the next visit.
 */
#include "game/visitors/CharacterTuhao.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/TextMesh.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "game/economy/CoinThrower.h"
#include "game/floor/AbstractCharacter.h"

REGISTER_COMPONENT(CharacterTuhao) {
    type.Field("groupId", &CharacterTuhao::groupId)
        .Field("character", &CharacterTuhao::character)
        .Field("saqian", &CharacterTuhao::saqian)
        .Field("wanderCenter", &CharacterTuhao::wanderCenter)
        .Field("wanderSize", &CharacterTuhao::wanderSize)
        .Field("badage", &CharacterTuhao::badage)
        .Field("countDownText", &CharacterTuhao::countDownText);
}

namespace {
// Where its coins come out: its left hand, far enough out that they land beside it, not over
// the figure the player keeps tapping.
constexpr engine::Vec3 kThrowOffset{-0.7f, 0.7f, 0};
}  // namespace

void CharacterTuhao::Init() {
    // Holds until Enter, which overwrites it with the stay it is given.
    duration = kInitialDuration;
    AbstractGuest::Init();
    SetMarks(false, false);
}

void CharacterTuhao::ResetOwn() {
    // The base Reset has just set its own speed of 1; this runs later and lowers it to 0.75.
    SetWalkSpeed(kWalkSpeed);
    balance = kCoins;
    SetMarks(false, false);
}

void CharacterTuhao::SetMarks(bool badge, bool text) {
    if (badage)
        badage->SetActive(badge);
    if (countDownText)
        countDownText->gameObject().SetActive(text);
}

void CharacterTuhao::Enter(float dur) {
    AbstractGuest::Enter(dur);
    StartCoroutine(CountDown());
}

engine::Routine CharacterTuhao::CountDown() {
    // The walk in counts towards the stay. With a duration of 20 this waits 17 seconds, then shows
    // 3, 2 and 1 for a second each.
    co_await engine::WaitForSeconds(duration - kCountdown);
    SetMarks(false, true);
    for (int left = kCountdown; left > 0; --left) {
        if (countDownText)
            countDownText->text = std::to_string(left);
        co_await engine::WaitForSeconds(1);
    }
    SetMarks(false, false);
    ++stats().leftByTime;
    Exit();
}

void CharacterTuhao::Exit() {
    AbstractGuest::Exit();
    SetMarks(false, false);
    // A throw animation may have left the switching off, and the walk out needs it on.
    if (character && character->avatar)
        character->avatar->autoSwitchIdleWalk = true;
}

void CharacterTuhao::OnArrived() {
    IsExposed(true);
    SetMarks(true, false);
    Wander();
}

void CharacterTuhao::Wander() {
    if (!character || IsLeaving)
        return;
    // Half the size to each side of the centre: the defaults, centre (0, -1) and size (6, 4), give
    // x from -3 to 3 and y from -3 to 1.
    const engine::Vec2 half = wanderSize * 0.5f;
    const engine::Vec2 to{wanderCenter.x + engine::Random::Range(-half.x, half.x),
                          wanderCenter.y + engine::Random::Range(-half.y, half.y)};
    character->SetDestination(to, [self = engine::Ref<CharacterTuhao>(this)] {
        if (self && !self->IsLeaving)
            self->Wander();
    });
}

void CharacterTuhao::OnTap() {
    if (balance <= 0)
        return;
    SkeletalFigure* figure = character ? character->avatar.get() : nullptr;
    // A tap during the throw animation does not restart it, but still throws a coin.
    if (figure != nullptr && figure->skAnim && figure->skAnim->CurrentName(0) != saqian) {
        figure->autoSwitchIdleWalk = false;
        figure->PlayAnimOnce(saqian, [self = engine::Ref<CharacterTuhao>(this)] {
            if (self && self->character && self->character->avatar)
                self->character->avatar->autoSwitchIdleWalk = true;
        });
    }
    if (CoinThrower::Instance) {
        CoinThrower::Instance->ThrowCoin(kCoinPrice, kPayGroup,
                                         transform().position() + kThrowOffset, false);
        // Counted only when a coin was really thrown, while the balance drops either way. A full
        // visit comes to 20 * 200 = 4000 acorns.
        stats().acorns += kCoinPrice;
    }
    --balance;
    engine::Log::Info("点击土豪掉钱");
    if (balance <= 0)
        Exit();
}
