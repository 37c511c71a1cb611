#pragma once

#include "game/actions/Refusal.h"

// What a purchase window shows when its action is refused: the tip for the player's shortfall,
// or nothing for refusals that are not the player's to mend.
class RefusalTip {
  public:
    static constexpr const char* kLowPrestige = "评价不足!";
    static constexpr const char* kLowAcorns = "橡子不足啦!";

    // True when the action went ahead; otherwise shows its tip, if it has one.
    static bool WentAhead(Refusal refusal);
};
