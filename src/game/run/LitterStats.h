#pragma once

#include <cstdint>

// Litter of this run (the run report).
struct LitterStats {
    int spawned = 0;
    int clearedByTap = 0;
    int clearedByStaff = 0;
    int64_t acorns = 0;  // paid for taps
};
