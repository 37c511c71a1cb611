#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace gametest {

constexpr double kFrame = 1.0 / 60.0;

// The engine of a test world and its frames at 60 per second; the world makes the engine once
// its own state is reset, and drops it first.
class FrameStepper {
  public:
    engine::Engine& engine() { return *engine_; }

    // One frame; `feed` sets this frame's input after the input flags were cleared.
    template <class Feed>
    void Step(Feed feed) {
        engine::Input::BeginFrame();
        feed();
        engine_->Step(kFrame);
    }
    void Step() {
        Step([] {});
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            Step();
    }
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5)); }

  protected:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace gametest
