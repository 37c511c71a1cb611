#pragma once

#include "game/debug/BotPolicy.h"

// Closes windows that opened by themselves (a new patient type's introduction) or were left
// open: its close button "bt_closeBack" once the window has settled, else the back key, but only
// while the back-key stack holds an open window (with none, the back key quits the game).
// While any window is shown it keeps the turn, so nothing is tapped behind it.
class PopupPolicy : public BotPolicy {
  public:
    std::optional<TapTarget> Next(BotContext& context) override;
    bool Holding() const override;
};
