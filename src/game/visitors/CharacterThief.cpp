/*
 * Runs the theft as a loop: Job picks a random coin and walks to it, TakeCoin plays the animation,
 * Steal removes the coin and calls Job again. While there is no coin, Job tries again every 1.2
 * seconds. The steps that finish later check IsLeaving, so the loop ends once Exit has begun.
 */
#include "game/visitors/CharacterThief.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/economy/CoinThrower.h"
#include "game/economy/DropCoin.h"
#include "game/floor/AbstractCharacter.h"
#include "game/floor/HpBar.h"

REGISTER_COMPONENT(CharacterThief) {
    type.Field("groupId", &CharacterThief::groupId)
        .Field("character", &CharacterThief::character)
        .Field("hpBar", &CharacterThief::hpBar)
        .Field("maxHp", &CharacterThief::maxHp)
        .Field("touqian", &CharacterThief::touqian);
}

void CharacterThief::OnTap() {
    engine::Log::Info("点击小偷");
    HitPointGuest::OnTap();
}

void CharacterThief::Job() {
    if (IsLeaving)
        return;  // on its way out already
    Expose();
    DropCoin* coin = CoinThrower::Instance ? CoinThrower::Instance->FindRandomCoin() : nullptr;
    if (coin == nullptr) {
        Invoke("Job", kLookAgain, [this] { Job(); });
        return;
    }
    if (!character) {
        Steal(engine::Ref<DropCoin>(coin));
        return;
    }
    character->SetDestination(
        coin->transform().position().xy(),
        [self = engine::Ref<CharacterThief>(this), target = engine::Ref<DropCoin>(coin)] {
            if (self && !self->IsLeaving) {
                // Stops the patience timer set below; left running, it could start a new Job in
                // the middle of the stealing animation.
                self->CancelInvoke("Job");
                self->TakeCoin(target);
            }
        });
    // A coin the path-finder cannot reach (dropped inside a facility) would hold it forever.
    Invoke("Job", kWalkPatience, [this] { Job(); });
}

void CharacterThief::TakeCoin(engine::Ref<DropCoin> coin) {
    SkeletalFigure* figure = character ? character->avatar.get() : nullptr;
    if (figure == nullptr) {
        Steal(coin);
        return;
    }
    // Keeps the idle/walk switching from replacing the stealing animation; the callback turns it
    // on again even if the thief is leaving by then.
    figure->autoSwitchIdleWalk = false;
    figure->PlayAnimOnce(touqian, [self = engine::Ref<CharacterThief>(this), coin] {
        if (!self)
            return;
        if (self->character && self->character->avatar)
            self->character->avatar->autoSwitchIdleWalk = true;
        if (!self->IsLeaving)
            self->Steal(coin);
    });
}

void CharacterThief::Steal(engine::Ref<DropCoin> coin) {
    // A group collected meanwhile is simply gone.
    if (coin && !coin->isCollected && CoinThrower::Instance) {
        ++stats().groupsStolen;
        CoinThrower::Instance->RecycleCoin(coin.get(), true);
    }
    // Runs even when the coin was already gone, since otherwise the loop would stop here.
    Job();
}
