#pragma once

#include <functional>

#include "game/actions/PlayerAction.h"
#include "game/platform/AdsType.h"

// A rewarded advert was watched: its reward and the advert's bookkeeping (the counters of
// AdsPlatform::OnAdsFinishCall) are stored together. `pay` is the offer's own reward step,
// which may be empty (the reward went elsewhere) and may run another action, which joins.
// The facility bought by advert is BuyFacilityLevel with Payment::advert instead.
class AdvertReward : public PlayerAction {
  public:
    AdvertReward(AdsType type, std::function<void()> pay);

    Refusal Check() const override { return Refusal::none; }

  protected:
    void Apply() override;

  private:
    AdsType type_;
    std::function<void()> pay_;
};
