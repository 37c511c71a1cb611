/*
 * Draws all random values from one shared generator, so a seed fixes the whole sequence and every
 * extra draw shifts the later ones.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <numbers>

namespace engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 generator(0x5eed);
    return generator;
}

void Random::InitState(uint64_t seed) {
    Engine().seed(seed);
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
    const uint64_t bits = Engine()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened to 64 bits because the span of two ints can exceed an int. Range(-2, 3) has span 5
    // and yields -2 to 2.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Engine()() % span));
}

Vec2 Random::insideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The root spreads points evenly by area: half the radius holds a quarter of them.
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
