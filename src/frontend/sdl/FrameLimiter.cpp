/*
 * Paces a loop against a running deadline, next_: Wait asks Plan for the time left and sleeps it
 * out.
 */
#include "frontend/sdl/FrameLimiter.h"

#include <thread>

namespace frontend {

FrameLimiter::Clock::duration FrameLimiter::Plan(Clock::time_point now, int fps) {
    if (fps <= 0)
        fps = 60;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / fps;
    if (!counting_ || now > next_ + period)
        next_ = now;
    counting_ = true;
    // Counting from the old deadline, not from now, keeps late wake-ups from adding up: at 50 fps,
    // a deadline of 100 ms met at 103 gives 120 and a 17 ms sleep.
    next_ += period;
    return next_ > now ? next_ - now : Clock::duration::zero();
}

void FrameLimiter::Wait(int fps, bool presentPaces) {
    if (presentPaces) {
        // The display holds the rate; a later unpaced frame counts from then.
        counting_ = false;
        return;
    }
    const auto sleep = Plan(Clock::now(), fps);
    if (sleep > Clock::duration::zero())
        std::this_thread::sleep_for(sleep);
}

}  // namespace frontend
