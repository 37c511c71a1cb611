/*
 * Runs the frame limiter on a made-up clock, so pacing is checked to the microsecond without
 * waiting. For each frame the test moves the clock on by the frame's work, asks Plan how long to
 * sleep, and moves it on by that sleep.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "frontend/sdl/FrameLimiter.h"

namespace {

using frontend::FrameLimiter;
using std::chrono::microseconds;

// Each case: the rate and, per frame, how long the frame's own work took (µs); what the
// limiter then sleeps each time (µs).
struct PacingCase {
    const char* name;
    int fps;
    std::vector<int> workMicros;
    std::vector<int> sleepMicros;
};

// At 60 a second the period is 16666 µs, so 5000 of work leaves 11666. Work of 20000 overruns: the
// next sleep is a full period, and 1000 of work after it leaves 15666, with no debt carried over.
TEST(FrameLimiterTest, SleepsOutTheRestOfEachFrameAndNeverRushesToCatchUp) {
    const PacingCase cases[] = {
        {"steady work", 60, {0, 5000, 5000}, {16666, 11666, 11666}},
        {"a frame longer than a period counts afresh", 60, {0, 20000, 1000}, {16666, 16666, 15666}},
        {"the low rate of a hidden window", 10, {0, 2000}, {100000, 98000}},
        {"no rate set means 60", 0, {0, 1000}, {16666, 15666}},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLimiter limiter;
        auto now = FrameLimiter::Clock::time_point{} + std::chrono::hours(1);
        std::vector<int> slept;
        for (const int work : c.workMicros) {
            now += microseconds(work);
            const auto sleep = limiter.Plan(now, c.fps);
            slept.push_back(
                static_cast<int>(std::chrono::duration_cast<microseconds>(sleep).count()));
            // Adds the sleep as planned, not the truncated microseconds, so rounding in the
            // comparison does not build up in the clock.
            now += sleep;
        }
        EXPECT_EQ(slept, c.sleepMicros);
    }
}

}  // namespace
