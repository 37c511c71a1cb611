#pragma once

#include "engine/core/Ref.h"
#include "game/framework/Notify.h"
#include "game/visitors/AbstractGuest.h"

class HpBar;

// A visitor the player or the guard drives off (thief, troublemaker): each tap costs it one
// hit point; at 0 it runs off at twice the speed and its notification is raised once.
class HitPointGuest : public AbstractGuest {
  public:
    static constexpr float kRunSpeed = 2;

    engine::Ref<HpBar> hpBar;
    float maxHp = 20;

    float CurrentHp() const { return currentHp_; }
    // Ignored while leaving; else clamped to [0, maxHp] and shown on the bar.
    void CurrentHp(float value);

    void Enter(float dur) override;
    void Exit() override;

  protected:
    // Raised when driven off.
    virtual Notify DrivenOffNotify() const = 0;
    void OnTap() override;
    void ResetOwn() override;
    // Exposed at its spot with its bar shown.
    void Expose();
    void SetBarShown(bool shown);

  private:
    float currentHp_ = 20;
};
