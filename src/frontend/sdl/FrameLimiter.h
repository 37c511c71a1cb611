#pragma once

#include <chrono>

namespace frontend {

// Holds the loop to a frame rate without spinning. Where presenting waits for the display's
// refresh at about that rate (vsync), the present paces the loop and the limiter does nothing;
// otherwise it sleeps out the rest of the frame on the system timer, which may wake a little
// late (within a millisecond) but takes no CPU.
class FrameLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    // Waits until one frame at `fps` has passed since the previous frame; with `presentPaces`
    // it returns at once.
    void Wait(int fps, bool presentPaces);
    // How long to sleep at `now` for frames `fps` apart. A loop that fell more than a frame
    // behind starts counting afresh instead of rushing to catch up.
    Clock::duration Plan(Clock::time_point now, int fps);

  private:
    Clock::time_point next_{};
    bool counting_ = false;
};

}  // namespace frontend
