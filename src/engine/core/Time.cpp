/*
 * Sums frame deltas into two clocks, one real and one scaled.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    time_ = 0;
    unscaledTime_ = 0;
    frameCount_ = 0;
    targetFrameRate_ = 60;
}

void Time::BeginFrame(double unscaledDelta) {
    unscaledDeltaTime_ = static_cast<float>(unscaledDelta);
    deltaTime_ = static_cast<float>(unscaledDelta * timeScale_);
    unscaledTime_ += unscaledDelta;
    // At scale 0.5 a 0.02 s frame adds 0.01 s; at 0 game time stands still.
    time_ += unscaledDelta * timeScale_;
    ++frameCount_;
}

}  // namespace engine
