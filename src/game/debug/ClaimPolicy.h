#pragma once

#include <string>

#include "game/debug/BotPolicy.h"
#include "game/debug/Errand.h"

// Takes the rewards waiting in the task windows: when the main task button shows its done mark
// it opens the main task window and taps "i_back/GetBtn" (again while the next task is already
// done); when the task button shows its mark it opens the task window and, on the achievement
// and then the daily tab, taps every shown claim button "getbtn", then closes the window.
class ClaimPolicy : public BotPolicy {
  public:
    static constexpr double kLookMin = 1;
    static constexpr double kLookMax = 3;
    static constexpr double kStepSeconds = 6;
    static constexpr double kAfterGivingUp = 20;

    std::optional<TapTarget> Next(BotContext& context) override;
    bool Holding() const override { return errand_.Holding(); }

  private:
    enum class Step { Idle, MainTask, Tasks, Closing };

    std::optional<TapTarget> Start(BotContext& context);
    std::optional<TapTarget> MainTask(BotContext& context);
    std::optional<TapTarget> Tasks(BotContext& context);
    std::optional<TapTarget> Closing(BotContext& context);
    std::optional<TapTarget> Close(const std::string& window, BotContext& context);
    void Go(Step step, double now);

    Errand<Step> errand_;
    int tab_ = 0;
    bool seenOpen_ = false;
    std::string window_;
};
