#pragma once

#include <functional>

#include "frontend/FrameStats.h"

namespace engine {
class Engine;
}

namespace frontend {

// No window: fixed 1/60 s steps as fast as the machine allows.
class HeadlessFrontend {
  public:
    static constexpr double kStep = 1.0 / 60.0;

    // Runs until `seconds` of game time have passed (forever when negative) or the game quits.
    // `beforeFrame` runs before each step (scripts feed input there).
    void Run(engine::Engine& engine, double seconds, const std::function<void()>& beforeFrame);
    const FrameStats& stats() const { return stats_; }

  private:
    FrameStats stats_;
};

}  // namespace frontend
