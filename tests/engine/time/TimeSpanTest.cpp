/*
 * Checks how a time span splits into whole totals, signed components and fractional totals. One
 * table feeds all three views of the same span, so they are also compared with each other.
 */
#include <gtest/gtest.h>

#include "engine/core/TimeSpan.h"

namespace engine {
namespace {

// The whole fields count the entire span in one unit, the last three hold what is left below the
// next larger unit. 47:59:00 is 47 whole hours, but 1 day and an hours component of 23.
struct SpanCase {
    TimeSpan span;
    int64_t wholeDays;
    int64_t wholeHours;
    int64_t wholeMinutes;
    int hours;
    int minutes;
    int seconds;
};

TEST(TimeSpanTest, WholeTotalsTruncateTowardZeroAndComponentsKeepTheSign) {
    const SpanCase cases[] = {
        {TimeSpan(47, 59, 0), 1, 47, 2879, 23, 59, 0},  // not yet a second login day
        {TimeSpan(48, 0, 0), 2, 48, 2880, 0, 0, 0},
        {TimeSpan(0, 10, 59), 0, 0, 10, 0, 10, 59},  // 10 whole minutes of tips
        {TimeSpan(0, 50, 40), 0, 0, 50, 0, 50, 40},
        {TimeSpan::FromSeconds(-90), 0, 0, -1, 0, -1, -30},
        {TimeSpan(-23, 0, 0), 0, -23, -1380, -23, 0, 0},  // still the same daily tasks
        {TimeSpan(-25, -1, 0), -1, -25, -1501, -1, -1, 0},
        {TimeSpan(), 0, 0, 0, 0, 0, 0},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.span.WholeSeconds());
        // Cutting toward zero makes -23 hours 0 days; rounding down would make it -1.
        EXPECT_EQ(c.span.WholeDays(), c.wholeDays);
        EXPECT_EQ(c.span.WholeHours(), c.wholeHours);
        EXPECT_EQ(c.span.WholeMinutes(), c.wholeMinutes);
        EXPECT_EQ(c.span.Days(), c.wholeDays);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_DOUBLE_EQ(c.span.TotalSeconds(), static_cast<double>(c.span.WholeSeconds()));
        EXPECT_DOUBLE_EQ(c.span.TotalMinutes() * 60.0, c.span.TotalSeconds());
        EXPECT_DOUBLE_EQ(c.span.TotalDays() * 24.0, c.span.TotalHours());
    }
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
    EXPECT_EQ(-TimeSpan(1, 0, 0) + TimeSpan::FromMinutes(30), TimeSpan::FromMinutes(-30));
}

}  // namespace
}  // namespace engine
