/*
 * Pins how the engine's clock behaves when it is fixed, advanced, driven by game time or reading
 * the system time. The clock is static state shared by the tests of a process, so the fixture puts
 * the system clock back after each of them.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

namespace engine {
namespace {

class ClockTest : public ::testing::Test {
  protected:
    void TearDown() override { Clock::UseSystem(); }
};

TEST_F(ClockTest, FixedClockStaysUntilAdvanced) {
    const DateTime start(2024, 6, 1, 23, 0, 0);
    Clock::SetFixed(start);
    EXPECT_EQ(Clock::Now(), start);
    EXPECT_EQ(Clock::Now(), start);
    Clock::Advance(TimeSpan(9, 0, 0));
    EXPECT_EQ(Clock::Now(), DateTime(2024, 6, 2, 8, 0, 0));
    Clock::Advance(TimeSpan::FromDays(-2));
    EXPECT_EQ(Clock::Now(), DateTime(2024, 5, 31, 8, 0, 0));
    // A new fixed time drops the old advance.
    Clock::SetFixed(start);
    EXPECT_EQ(Clock::Now(), start);
}

TEST_F(ClockTest, StartAtRunsOnWithWholeSecondsOfGameTime) {
    double gameTime = 0.0;
    const DateTime start(2024, 6, 1, 12, 0, 0);
    Clock::StartAt(start, [&gameTime] { return gameTime; });
    EXPECT_EQ(Clock::Now(), start);
    // Fractions of a second are cut, not rounded: 59.9 gives 12:00:59, where rounding would give
    // 12:01:00.
    gameTime = 59.9;
    EXPECT_EQ(Clock::Now(), DateTime(2024, 6, 1, 12, 0, 59));
    gameTime = 3600.0;
    EXPECT_EQ(Clock::Now(), DateTime(2024, 6, 1, 13, 0, 0));
    Clock::Advance(TimeSpan::FromMinutes(5));
    EXPECT_EQ(Clock::Now(), DateTime(2024, 6, 1, 13, 5, 0));
}

TEST_F(ClockTest, SystemClockIsLocalTime) {
    // Starting from the year 2000 makes the year check at the end fail if UseSystem left the fixed
    // time in place.
    Clock::SetFixed(DateTime(2000, 1, 1));
    Clock::UseSystem();
    const DateTime before = Clock::SystemNow();
    const DateTime now = Clock::Now();
    EXPECT_GE(now, before);
    EXPECT_LE(now - before, TimeSpan::FromSeconds(2));
    EXPECT_GE(now.Year(), 2024);
}

}  // namespace
}  // namespace engine
