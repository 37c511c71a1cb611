#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Vec2.h"

namespace engine {

// The one seedable random source of the game.
class Random {
  public:
    static void InitState(uint64_t seed);
    // Both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // Upper end excluded; returns min when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    // 0..1, both ends included.
    static float value();
    static Vec2 insideUnitCircle();

  private:
    static std::mt19937_64& Engine();
};

}  // namespace engine
