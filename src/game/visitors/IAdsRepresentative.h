#pragma once

#include <cstdint>

// What the advert offer window asks of the pharmaceutical representative that opened it.
class IAdsRepresentative {
  public:
    virtual ~IAdsRepresentative() = default;
    // Stops its pending timed calls, so that it waits while the offer is open.
    virtual void WaitForOffer() = 0;
    // The advert was watched: pay `rewardedValue` acorns.
    virtual void StartReward(int64_t rewardedValue) = 0;
    // The offer was turned down: leave.
    virtual void Exit() = 0;
};
