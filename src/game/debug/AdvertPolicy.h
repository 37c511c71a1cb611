#pragma once

#include "game/debug/BotPolicy.h"
#include "game/debug/Errand.h"

// The long publicity, with the publisher's library in use (--sdk sim): now and then, when the
// campaign button can be tapped (its cooldown over) and the waiting queue has room, it taps the
// button and, on the advert window's campaign face, the advert button, then waits for the advert
// to end and the window to close. Without an advert ready the window is left to PopupPolicy.
class AdvertPolicy : public BotPolicy {
  public:
    static constexpr double kLookMin = 20;
    static constexpr double kLookMax = 40;
    static constexpr double kStepSeconds = 6;
    static constexpr double kAdvertSeconds = 12;  // the simulated advert plays 5 s

    std::optional<TapTarget> Next(BotContext& context) override;
    bool Holding() const override { return errand_.Holding(); }

  private:
    enum class Step { Idle, Opening, Watching };

    std::optional<TapTarget> Start(BotContext& context);
    std::optional<TapTarget> Accept(BotContext& context);
    void Go(Step step, double now, double seconds);

    Errand<Step> errand_;
};
