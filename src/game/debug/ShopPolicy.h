#pragma once

#include "game/debug/BotPolicy.h"
#include "game/debug/Errand.h"
#include "game/debug/ShopChoice.h"

namespace engine {
class GameObject;
}

// Shopping trips through the management window: every few seconds it looks for something to
// buy (ShopChoice), and when there is something it taps the management button, the tab, the
// level's icon or the illness's row (scrolling the list to it), then the buy button of the
// facility or illness window, and closes what is still open. A step that does not come about
// within a few seconds (or a row not found in a dozen drags) gives the trip up; open windows are
// then left to PopupPolicy. With the publisher's library in use (--sdk sim) a player short of
// acorns for the main task's facility, or with nothing else to buy, takes the facility window's
// advert purchase now and then (ShopChoice::ByAdvert) and waits for the advert to end.
class ShopPolicy : public BotPolicy {
  public:
    static constexpr double kLookMin = 2;
    static constexpr double kLookMax = 5;
    static constexpr double kStepSeconds = 6;
    static constexpr double kAfterGivingUp = 20;
    static constexpr int kMaxScrolls = 12;        // drags to find one row
    static constexpr double kAdvertSeconds = 12;  // the simulated advert plays 5 s
    static constexpr double kAdvertBuyGap = 120;  // at most one advert purchase this often

    std::optional<TapTarget> Next(BotContext& context) override;
    bool Holding() const override { return errand_.Holding(); }

  private:
    enum class Step { Idle, OpenMenu, PickTab, PickItem, Buy, Finish };

    std::optional<TapTarget> Start(BotContext& context);
    std::optional<ShopChoice> Choose(double now);
    std::optional<TapTarget> PickTab(BotContext& context);
    std::optional<TapTarget> PickItem(BotContext& context);
    std::optional<TapTarget> Buy(BotContext& context);
    std::optional<TapTarget> Finish(BotContext& context);
    engine::GameObject* Item() const;
    void Go(Step step, double now, double seconds = kStepSeconds);
    void GiveUp(double now);

    Errand<Step> errand_;
    double nextAdvert_ = 0;
    ShopChoice choice_;
    int scrolls_ = 0;
};
