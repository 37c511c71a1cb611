#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/visitors/HitPointGuest.h"

class DropCoin;

// The thief: at its spot it walks to a random coin on the floor and steals its whole payment
// group, again and again, until it is driven off or its stay runs out.
class CharacterThief : public HitPointGuest {
  public:
    static constexpr float kLookAgain = 1.2f;
    static constexpr float kWalkPatience = 15;  // seconds to reach a coin before it picks again

    std::string touqian = "touqian";

    SpecialGuestName Kind() const override { return SpecialGuestName::Sp_xiaotou; }

  protected:
    Notify DrivenOffNotify() const override { return Notify::GetOutThief; }
    void OnArrived() override { Job(); }
    void OnTap() override;

  private:
    void Job();
    // At the coin: the stealing animation, then the theft.
    void TakeCoin(engine::Ref<DropCoin> coin);
    void Steal(engine::Ref<DropCoin> coin);
};
