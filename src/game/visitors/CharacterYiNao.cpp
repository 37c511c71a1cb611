/*
 * Starts the Trouble coroutine on arrival: after one wait the teShu animation loops, and after
 * each further wait the guest manager is told to send its guests away. Taps take hit points
 * through the base class and play the same animation once when it is not already running.
 */
#include "game/visitors/CharacterYiNao.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "game/floor/AbstractCharacter.h"
#include "game/floor/GuestManager.h"
#include "game/floor/HpBar.h"

REGISTER_COMPONENT(CharacterYiNao) {
    type.Field("groupId", &CharacterYiNao::groupId)
        .Field("character", &CharacterYiNao::character)
        .Field("hpBar", &CharacterYiNao::hpBar)
        .Field("maxHp", &CharacterYiNao::maxHp)
        .Field("teShu", &CharacterYiNao::teShu);
}

bool CharacterYiNao::PlaysTeShu() const {
    const SkeletalFigure* figure = character ? character->avatar.get() : nullptr;
    return figure != nullptr && figure->skAnim && figure->skAnim->CurrentName(0) == teShu;
}

void CharacterYiNao::OnArrived() {
    Expose();
    StartCoroutine(Trouble());
}

engine::Routine CharacterYiNao::Trouble() {
    co_await engine::WaitForSeconds(kTroubleRate);
    if (SkeletalFigure* figure = character ? character->avatar.get() : nullptr) {
        figure->autoSwitchIdleWalk = false;
        if (!PlaysTeShu())
            figure->PlayLoopAnimIfNotPlaying(teShu);
    }
    // Has no end of its own; AbstractGuest::Exit stops it with StopAllCoroutines. The first guests
    // are sent away 10 seconds after arrival, two waits of 5.
    while (true) {
        co_await engine::WaitForSeconds(kTroubleRate);
        if (GuestManager::Instance)
            GuestManager::Instance->AllGuestLeave();
    }
}

void CharacterYiNao::OnTap() {
    HitPointGuest::OnTap();
    // Checked after the base tap, which may just have driven it off. Playing the animation once
    // over the running loop would also end the tantrum's look.
    if (IsLeaving || PlaysTeShu())
        return;
    if (SkeletalFigure* figure = character ? character->avatar.get() : nullptr) {
        figure->autoSwitchIdleWalk = false;
        figure->PlayAnimOnce(teShu, [self = engine::Ref<CharacterYiNao>(this)] {
            if (self && self->character && self->character->avatar)
                self->character->avatar->autoSwitchIdleWalk = true;
        });
    }
}
