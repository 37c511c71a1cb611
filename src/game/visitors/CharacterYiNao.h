#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "game/visitors/HitPointGuest.h"

// The troublemaker: 5 s after reaching its spot it throws a tantrum and from then on sends every
// waiting patient home every 5 s, until it is driven off or its stay runs out.
class CharacterYiNao : public HitPointGuest {
  public:
    static constexpr float kTroubleRate = 5;

    std::string teShu = "beida";

    SpecialGuestName Kind() const override { return SpecialGuestName::Sp_yinao; }

  protected:
    Notify DrivenOffNotify() const override { return Notify::GetOutBully; }
    void OnArrived() override;
    void OnTap() override;

  private:
    engine::Routine Trouble();
    bool PlaysTeShu() const;
};
