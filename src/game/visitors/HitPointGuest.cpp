/*
 * Adds hit points to the visit: ResetOwn refills them, each tap takes one, and at zero CurrentHp
 * sends the visitor out at a run. Otherwise the timer set in Enter ends the stay.
 */
#include "game/visitors/HitPointGuest.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/audio/MusicControl.h"
#include "game/floor/AbstractCharacter.h"
#include "game/floor/HpBar.h"
#include "game/framework/HandleManager.h"

void HitPointGuest::CurrentHp(float value) {
    // Further taps on the way out must not count it as driven off again.
    if (IsLeaving)
        return;
    currentHp_ = std::clamp(value, 0.0f, maxHp);
    if (hpBar)
        hpBar->SetFill(maxHp > 0 ? currentHp_ / maxHp : 0);
    if (currentHp_ <= 0) {
        // Set before Exit starts the walk out; Reset restores the normal speed.
        SetWalkSpeed(kRunSpeed);
        ++stats().drivenOff;
        HandleManager::OnNotify(DrivenOffNotify());
        Exit();
    }
}

void HitPointGuest::OnTap() {
    MusicControl::Instance().playSound(SoundName::sfx_daji);
    CurrentHp(currentHp_ - 1);
}

void HitPointGuest::ResetOwn() {
    currentHp_ = maxHp;
    if (hpBar)
        hpBar->SetFill(1);
    SetBarShown(false);
}

void HitPointGuest::Enter(float dur) {
    AbstractGuest::Enter(dur);
    SetBarShown(false);
    // The base Exit cancels this timer, so a visitor driven off is not also counted as leaving by
    // time.
    Invoke("Exit", duration, [this] {
        ++stats().leftByTime;
        Exit();
    });
}

void HitPointGuest::Exit() {
    AbstractGuest::Exit();
    SetBarShown(false);
    if (character && character->avatar)
        character->avatar->autoSwitchIdleWalk = true;
}

void HitPointGuest::Expose() {
    IsExposed(true);
    SetBarShown(true);
}

void HitPointGuest::SetBarShown(bool shown) {
    if (hpBar)
        hpBar->gameObject().SetActive(shown);
}
