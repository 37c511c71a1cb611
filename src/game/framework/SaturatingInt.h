#pragma once

#include <cstdint>
#include <limits>

// Counters are 32-bit; sums beyond the range stay at its end instead of wrapping.
class SaturatingInt {
  public:
    static int Clamp(int64_t value) {
        if (value > std::numeric_limits<int>::max()) {
            return std::numeric_limits<int>::max();
        }
        if (value < std::numeric_limits<int>::min()) {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(value);
    }
    static int Add(int a, int b) { return Clamp(int64_t{a} + b); }
};
