#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"
#include "game/actions/PlayerAction.h"

// Hiring a staff group (level 0 to 1) or raising it one level, for the acorns of the row of its
// current level, which also grants its prestige. Every upgrade after the hire starts the
// seniority wait of that row (UpdateTime minutes) before the next; the hire brings the new
// member onto the floor (the save store tells the staff controller).
class BuyStaffLevel : public PlayerAction {
  public:
    explicit BuyStaffLevel(int group);

    Refusal Check() const override;
    // Prestige the payment grants (0 for an unknown group).
    int Prestige() const;

    // Seconds left of the group's seniority wait at `now`; 0 when none.
    static int64_t WaitLeft(int group, engine::DateTime now);

  protected:
    void Apply() override;
    void Announce() override;

  private:
    int group_;
};

// The seniority advert's reward: the group's wait ends GameSettings::AdsZILiCDTime hours
// earlier. Run as the pay step of AdvertReward.
class ShortenStaffWait : public PlayerAction {
  public:
    explicit ShortenStaffWait(int group);

    Refusal Check() const override;

  protected:
    void Apply() override;
    void Announce() override;

  private:
    int group_;
};
