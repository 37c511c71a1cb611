#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

// The bot's own random source, seeded from --seed: it never draws from the game's, so the game
// sees the same random numbers whether or not the bot plays, and the same seed plays the same.
class BotRandom {
  public:
    explicit BotRandom(uint64_t seed) : engine_(seed ^ 0x9e3779b97f4a7c15ull) {}

    // Both ends included.
    double Range(double min, double max) {
        return min + (max - min) * std::generate_canonical<double, 53>(engine_);
    }
    // 0 .. count - 1; 0 when count is 0.
    size_t Index(size_t count) { return count == 0 ? 0 : static_cast<size_t>(engine_() % count); }

  private:
    std::mt19937_64 engine_;
};
