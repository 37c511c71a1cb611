#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace engine {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A local, naive date and time to whole seconds, from 0001-01-01 00:00:00 (MinValue) to
// 9999-12-31 23:59:59 (MaxValue) on the proleptic Gregorian calendar. No time zone is kept:
// values come from the device clock (Clock::Now) and are compared as they are.
//
// Texts:
//  - invariant:  "MM/dd/yyyy HH:mm:ss", e.g. "03/07/2024 14:05:09" (dates inside saved records);
//  - local:      "yyyy/M/d H:mm:ss",    e.g. "2024/3/7 14:05:09"   (the device-culture texts of
//                the save; we use this one fixed form so that what is written reads back);
//  - ISO:        "yyyy-MM-dd HH:mm:ss", e.g. "2024-03-07 14:05:09" (command line, reports).
class DateTime {
  public:
    // MinValue.
    constexpr DateTime() = default;
    // Throws std::out_of_range naming the bad component.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();
    static bool IsValid(int year, int month, int day, int hour, int minute, int second);
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(seconds_ / 3600 % 24); }
    int Minute() const { return static_cast<int>(seconds_ / 60 % 60); }
    int Second() const { return static_cast<int>(seconds_ % 60); }
    DayOfWeek GetDayOfWeek() const;
    DateTime Date() const { return DateTime(seconds_ - seconds_ % 86400, 0); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromSeconds(seconds_ % 86400); }
    // Seconds since MinValue.
    int64_t SecondsSinceMin() const { return seconds_; }

    // Throw std::out_of_range when the result leaves [MinValue, MaxValue].
    DateTime AddSeconds(int64_t seconds) const;
    DateTime AddMinutes(int64_t minutes) const { return AddSeconds(minutes * 60); }
    DateTime AddHours(int64_t hours) const { return AddSeconds(hours * 3600); }
    DateTime AddDays(int64_t days) const { return AddSeconds(days * 86400); }

    DateTime operator+(TimeSpan span) const { return AddSeconds(span.WholeSeconds()); }
    DateTime operator-(TimeSpan span) const { return AddSeconds(-span.WholeSeconds()); }
    TimeSpan operator-(DateTime other) const {
        return TimeSpan::FromSeconds(seconds_ - other.seconds_);
    }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    constexpr auto operator<=>(const DateTime&) const = default;

    std::string ToInvariantText() const;
    std::string ToLocalText() const;
    std::string ToIsoText() const;

    // "MM/dd/yyyy HH:mm:ss" (one- or two-digit month, day and hour are accepted too).
    static std::optional<DateTime> TryParseInvariant(std::string_view text);
    // The local form; also the invariant form, a date alone (midnight) and a time alone
    // ("00:00:00" is today at midnight, today taken from Clock::Now()).
    static std::optional<DateTime> TryParseLocal(std::string_view text);
    // "yyyy-MM-dd HH:mm:ss" (or "yyyy-MM-ddTHH:mm:ss").
    static std::optional<DateTime> TryParseIso(std::string_view text);

    // As above, but throw std::invalid_argument whose message quotes the text.
    static DateTime ParseInvariant(std::string_view text);
    static DateTime ParseLocal(std::string_view text);
    static DateTime ParseIso(std::string_view text);

  private:
    constexpr DateTime(int64_t seconds, int) : seconds_(seconds) {}

    int64_t seconds_ = 0;
};

}  // namespace engine
