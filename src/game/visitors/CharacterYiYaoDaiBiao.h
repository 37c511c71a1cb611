#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/visitors/AbstractGuest.h"
#include "game/visitors/IAdsRepresentative.h"

// The pharmaceutical representative: a tap opens the advert offer window; watching the advert
// makes it throw the offered acorns as ten coins, turning the offer down sends it away.
class CharacterYiYaoDaiBiao : public AbstractGuest, public IAdsRepresentative {
  public:
    static constexpr int kCoins = 10;
    static constexpr float kCoinGap = 0.05f;
    static constexpr const char* kPayGroup = "daibiao";

    // Opens the offer window for it; set by the window while it lives.
    static inline std::function<void(CharacterYiYaoDaiBiao&)> showOffer;

    // The coins of a reward: nine of a tenth each, the tenth with the rest as well.
    static std::vector<int64_t> RewardCoins(int64_t rewardedValue);

    SpecialGuestName Kind() const override { return SpecialGuestName::Sp_yiyaodaibiao; }
    void Enter(float dur) override;
    void Exit() override;

    void WaitForOffer() override;
    void StartReward(int64_t rewardedValue) override;

  protected:
    void OnArrived() override { IsExposed(true); }
    void OnTap() override;

  private:
    engine::Routine ieRewarded(int64_t rewardedValue);
};
