#pragma once

#include <cstdint>

// What the coin controller of a scene has thrown and collected (the run report).
struct CoinStats {
    int64_t thrown = 0;
    int64_t collected = 0;  // coins collected by taps or the cashier (stolen ones not)
    int64_t acorns = 0;     // acorns they paid
};
