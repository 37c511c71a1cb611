/*
 * Checks the date type's text forms, its limits, its arithmetic and its day counts. A table of
 * values is written and read back in each form, and bad invariant texts must be refused with an
 * error that quotes them. One test fixes the shared clock, because a time read without a date
 * takes its day from there. The last test walks a full calendar cycle beside a date that it counts
 * up itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

namespace engine {
namespace {

// The invariant text puts the month first and pads its fields with zeros; the local text puts the
// year first and pads only minutes and seconds.
struct TextCase {
    DateTime value;
    const char* invariant;
    const char* local;
};

TEST(DateTimeTest, TextsRoundTripBothWays) {
    const TextCase cases[] = {
        {DateTime::MinValue(), "01/01/0001 00:00:00", "0001/1/1 0:00:00"},
        {DateTime(2024, 3, 7, 14, 5, 9), "03/07/2024 14:05:09", "2024/3/7 14:05:09"},
        {DateTime(2024, 2, 29, 0, 0, 0), "02/29/2024 00:00:00", "2024/2/29 0:00:00"},
        {DateTime(1999, 12, 31, 23, 59, 59), "12/31/1999 23:59:59", "1999/12/31 23:59:59"},
        {DateTime::MaxValue(), "12/31/9999 23:59:59", "9999/12/31 23:59:59"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.invariant);
        EXPECT_EQ(c.value.ToInvariantText(), c.invariant);
        EXPECT_EQ(c.value.ToLocalText(), c.local);
        EXPECT_EQ(DateTime::ParseInvariant(c.invariant), c.value);
        EXPECT_EQ(DateTime::ParseLocal(c.local), c.value);
        // The local reader takes the invariant form too (older saves, hand-edited files).
        EXPECT_EQ(DateTime::ParseLocal(c.invariant), c.value);
        // The ISO form is checked only by its round trip, so its exact text is not pinned here.
        EXPECT_EQ(DateTime::ParseIso(c.value.ToIsoText()), c.value);
    }
}

TEST(DateTimeTest, EarliestDateIsTheDefaultAndTheFloor) {
    const DateTime earliest;
    EXPECT_EQ(earliest, DateTime::MinValue());
    EXPECT_EQ(earliest.Year(), 1);
    EXPECT_EQ(earliest.Month(), 1);
    EXPECT_EQ(earliest.Day(), 1);
    EXPECT_EQ(earliest.GetDayOfWeek(), DayOfWeek::Monday);
    // One second past either end throws instead of wrapping round or stopping at the limit.
    EXPECT_THROW(earliest.AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddSeconds(1), std::out_of_range);
    // A whole login history fits in a span from the earliest date.
    const TimeSpan sinceEarliest = DateTime(2024, 1, 1) - earliest;
    // 2023 years of 365 days make 738395, and the leap days add 505 - 20 + 5 = 490.
    EXPECT_EQ(sinceEarliest.WholeDays(), 738885);
}

TEST(DateTimeTest, ParseFailuresQuoteTheText) {
    const char* invalidInvariant[] = {
        "",
        "abc",
        "13/01/2024 00:00:00",   // month 13
        "02/30/2024 00:00:00",   // no such day
        "02/29/2023 12:00:00",   // not a leap year
        "01/01/2024 24:00:00",   // hour 24
        "01/01/2024 10:60:00",   // minute 60
        "1/1/24 1:00:00",        // two-digit year
        "01/01/2024",            // no time
        "01/01/2024 10:00:00x",  // trailing text
        "2024/1/1 10:00:00",     // the local form is not invariant
    };
    for (const char* text : invalidInvariant) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::TryParseInvariant(text).has_value());
        try {
            DateTime::ParseInvariant(text);
            ADD_FAILURE() << "parsed";
        } catch (const std::invalid_argument& e) {
            // For the empty text this looks for two quotes side by side, so the message has to
            // show the quotes even then.
            EXPECT_NE(std::string(e.what()).find("\"" + std::string(text) + "\""),
                      std::string::npos)
                << e.what();
        }
    }
    // A date or a time alone is a valid local text, so "2024/2/30" and "25:00:00" fail for their
    // values and not for the half that is absent.
    const char* invalidLocal[] = {"",         "2024/13/1 0:00:00", "2024/2/30",
                                  "25:00:00", "2024-1-1",          "2024/1/1 0:00:00 pm"};
    for (const char* text : invalidLocal) {
        SCOPED_TRACE(text);
        EXPECT_THROW(DateTime::ParseLocal(text), std::invalid_argument);
    }
}

TEST(DateTimeTest, LocalReaderTakesDateOrTimeAlone) {
    // A time alone gets today's date from Clock, so the clock must stand still for the expected
    // values to hold.
    Clock::SetFixed(DateTime(2024, 5, 20, 18, 30, 0));
    // An empty tip-box stamp is read from "00:00:00": midnight at the start of today.
    EXPECT_EQ(DateTime::ParseLocal("00:00:00"), DateTime(2024, 5, 20));
    EXPECT_EQ(DateTime::ParseLocal("7:15:30"), DateTime(2024, 5, 20, 7, 15, 30));
    EXPECT_EQ(DateTime::ParseLocal("2023/12/1"), DateTime(2023, 12, 1));
    EXPECT_EQ(DateTime::ParseLocal("  2023/12/1 08:00:00 "), DateTime(2023, 12, 1, 8));
    Clock::UseSystem();
}

TEST(DateTimeTest, CalendarArithmetic) {
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(2), DateTime(2024, 3, 1));
    // Century years are leap years only when 400 divides them: 1900 goes from 28 February to 1
    // March, 2000 has a 29th.
    EXPECT_EQ(DateTime(1900, 2, 28).AddDays(1), DateTime(1900, 3, 1));
    EXPECT_EQ(DateTime(2000, 2, 28).AddDays(1), DateTime(2000, 2, 29));
    EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime(2024, 3, 7, 14, 5, 9).Date(), DateTime(2024, 3, 7));
    EXPECT_EQ(DateTime(2024, 3, 7).GetDayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2000, 2, 29).GetDayOfWeek(), DayOfWeek::Tuesday);
    // Noon on the 7th to midnight on the 10th is 12 + 48 hours.
    EXPECT_EQ(DateTime(2024, 3, 10) - DateTime(2024, 3, 7, 12), TimeSpan::FromHours(60));
    EXPECT_EQ(DateTime(2024, 3, 7) - DateTime(2024, 3, 10), TimeSpan::FromDays(-3));
    EXPECT_LT(DateTime(2024, 3, 7, 0, 0, 1), DateTime(2024, 3, 7, 0, 0, 2));
    // The constructor refuses a day that does not exist; it does not roll over to 1 March.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
}

TEST(DateTimeTest, ComponentsMatchTheDayCountOverFourCenturies) {
    // 146097 days is one full cycle of the Gregorian calendar.
    const DateTime start(1601, 1, 1);
    int year = 1601;
    int month = 1;
    int day = 1;
    for (int n = 0; n < 146097; ++n) {
        // Counting from the start each time keeps an error on one day from spreading to the next.
        const DateTime d = start.AddDays(n);
        ASSERT_EQ(d.Year(), year);
        ASSERT_EQ(d.Month(), month);
        ASSERT_EQ(d.Day(), day);
        ASSERT_EQ(DateTime(year, month, day), d);
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    // 400 years of 365 days plus 97 leap days are 146097, so the cycle ends exactly on a 1
    // January.
    EXPECT_EQ(start.AddDays(146097), DateTime(2001, 1, 1));
}

}  // namespace
}  // namespace engine
