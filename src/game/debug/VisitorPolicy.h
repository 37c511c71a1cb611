#pragma once

#include "engine/core/Ref.h"
#include "game/debug/BotPolicy.h"

class CharacterYiYaoDaiBiao;

// Litter and the special visitors: taps thieves and troublemakers until they run off, the rich
// visitor for its coins and every piece of litter; with a publisher library present it taps the
// representative and takes its offer in the advert window (without one it leaves it alone).
class VisitorPolicy : public BotPolicy {
  public:
    static constexpr double kOfferPatience = 6;  // seconds it waits on the offer window
    static constexpr const char* kOfferWindow = "p_ads";
    static constexpr const char* kAcceptButton = "view_yiyaodaibiao/bt_yiyaodaibiao";

    std::optional<TapTarget> Next(BotContext& context) override;
    bool Holding() const override;

  private:
    std::optional<TapTarget> Offer(BotContext& context);
    std::optional<TapTarget> Floor(BotContext& context);

    engine::Ref<CharacterYiYaoDaiBiao> asked_;  // the representative of the visit it asked
    bool accepted_ = false;
    double offerSince_ = -1;  // when the offer window opened for it; < 0 none
};
