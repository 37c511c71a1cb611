#pragma once

#include <cstdint>

#include "engine/core/TimeSpan.h"

class BeanManager;
class DataManager;

// The tip box's sums: its rate and capacity from the tables and the saved records, and its
// balance after time away and after a minute of play (the payout is the action TipBoxPayout).
// Balances are the stored 32-bit acorns; sums that would pass that range stop at its end.
//
//   const int balance = TipIncome::Credit(store.TipBalance(), now - store.TipTimestamp(),
//                                         TipIncome::Rate(data, store),
//                                         TipIncome::Capacity(data, store));
class TipIncome {
  public:
    static constexpr int kTipBoxGroup = 700;

    // Acorns a minute: TipAddition of every owned level of every facility, and the whole part
    // of SkillVal1 of every hired staff member whose level row has IsTipAddition other than -1.
    // Never below 0.
    static int Rate(const DataManager& data, const BeanManager& store);
    // What the box holds: TipMax of every owned level of the tip box; 0 while none is owned.
    static int Capacity(const DataManager& data, const BeanManager& store);

    // The balance after `elapsed` on the device clock: its whole minutes (the fraction is lost)
    // times the rate, up to the capacity. Time that runs backwards (a clock set back) credits
    // nothing and leaves the balance as it was; a balance below 0 counts as an empty box.
    static int Credit(int balance, engine::TimeSpan elapsed, int rate, int capacity);

    struct Minute {
        int balance = 0;
        bool overflowed = false;  // the rate went past the capacity: the box is full
    };
    // One minute of play: the rate added, stopped at the capacity.
    static Minute AddMinute(int balance, int rate, int capacity);
};
