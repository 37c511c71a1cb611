#pragma once

#include <map>
#include <string>

// What the bot did in a run (the run report's "autoplay").
struct AutoPlayStats {
    int taps = 0;                        // taps, drags and key presses
    std::string profile;                 // "steady" or "casual"
    int visits = 1;                      // times the game was opened (the casual profile)
    std::map<std::string, int> actions;  // how many of each kind ("coin", "buy", ...)
};
