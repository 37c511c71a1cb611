#pragma once

#include <cstdint>

// One special visitor kind in this run (the run report).
struct VisitorStats {
    int came = 0;
    int drivenOff = 0;   // hit points down to 0
    int leftByTime = 0;  // its stay ran out
    int groupsStolen = 0;
    int64_t acorns = 0;  // thrown on the floor for the player
};
