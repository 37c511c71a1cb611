#pragma once

#include "game/debug/BotPolicy.h"
#include "game/debug/Errand.h"

// The tip box: when its bubble shows on the screen in view, taps the box and, on the advert
// window's tip face, takes the plain receive button once it shows. With the publisher's library
// in use (--sdk sim) and an advert ready it takes the doubling advert instead about half the
// time, and waits for the advert to end. A step that does not come about in time gives it up;
// an open window is then left to PopupPolicy.
class TipBoxPolicy : public BotPolicy {
  public:
    static constexpr double kStepSeconds = 6;
    static constexpr double kAdvertSeconds = 12;  // the simulated advert plays 5 s
    static constexpr double kAfterGivingUp = 20;
    static constexpr double kDoubleChance = 0.5;

    std::optional<TapTarget> Next(BotContext& context) override;
    bool Holding() const override { return errand_.Holding(); }

  private:
    enum class Step { Idle, Opening, Choosing };

    std::optional<TapTarget> Start(BotContext& context);
    std::optional<TapTarget> Choose(BotContext& context);
    void Go(Step step, double now, double seconds = kStepSeconds);

    Errand<Step> errand_;
    bool wantsDouble_ = false;
};
