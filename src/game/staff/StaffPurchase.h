#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"

// Hiring a staff group (level 0 to 1) or raising it one level: checks first and changes nothing
// on a refusal; a payment spends the level's price, grants its prestige, starts the seniority
// wait after an upgrade (not after the hire) and raises the level, which brings a new hire
// onto the floor.
//
//   const StaffPurchase::Outcome done = StaffPurchase::Buy(300, engine::Clock::Now());
//   if (done.result == StaffPurchase::Result::NoAcorns) UIControl::ShowTips(...);
class StaffPurchase {
  public:
    enum class Result { Paid, TopLevel, NoAcorns, Waiting, NoGroup };
    struct Outcome {
        Result result = Result::NoGroup;
        int reached = 0;   // the level after the payment
        int prestige = 0;  // prestige granted
    };

    // What Buy would answer, without changing anything.
    static Result Check(int group, engine::DateTime now);
    static Outcome Buy(int group, engine::DateTime now);
    // Seconds left of the seniority wait; 0 when none.
    static int64_t WaitLeft(int group, engine::DateTime now);
    // The advert's reward: the wait ends GameSettings::AdsZILiCDTime hours earlier.
    static void ShortenWait(int group);
};
