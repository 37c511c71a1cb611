#pragma once

#include <optional>

#include "game/debug/TapTarget.h"

class BotRandom;

// What a policy is told each time the bot is free to act.
struct BotContext {
    BotRandom& random;
    double now;  // game seconds
};

// One concern of the bot's play (the floor, the HUD, a window errand). The bot asks its policies
// in order of priority and takes the first answer.
class BotPolicy {
  public:
    virtual ~BotPolicy() = default;
    // The next action this policy wants now, or none.
    virtual std::optional<TapTarget> Next(BotContext& context) = 0;
    // In the middle of an errand (a window it opened): only it is asked until it lets go.
    virtual bool Holding() const { return false; }
};
