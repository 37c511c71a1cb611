#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// A signed duration in whole seconds. Totals come as doubles and as whole numbers truncated
// toward zero; the components (days, hours, minutes, seconds) carry the sign of the span.
class TimeSpan {
  public:
    constexpr TimeSpan() = default;
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : seconds_(int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) {}

    static constexpr TimeSpan FromSeconds(int64_t seconds) { return TimeSpan(seconds, 0); }
    static constexpr TimeSpan FromMinutes(int64_t minutes) { return FromSeconds(minutes * 60); }
    static constexpr TimeSpan FromHours(int64_t hours) { return FromSeconds(hours * 3600); }
    static constexpr TimeSpan FromDays(int64_t days) { return FromSeconds(days * 86400); }
    static constexpr TimeSpan Zero() { return TimeSpan(); }

    double TotalDays() const { return static_cast<double>(seconds_) / 86400.0; }
    double TotalHours() const { return static_cast<double>(seconds_) / 3600.0; }
    double TotalMinutes() const { return static_cast<double>(seconds_) / 60.0; }
    double TotalSeconds() const { return static_cast<double>(seconds_); }

    // Whole totals, truncated toward zero: 47 h 59 min gives WholeDays() == 1, -90 s gives
    // WholeMinutes() == -1.
    constexpr int64_t WholeDays() const { return seconds_ / 86400; }
    constexpr int64_t WholeHours() const { return seconds_ / 3600; }
    constexpr int64_t WholeMinutes() const { return seconds_ / 60; }
    constexpr int64_t WholeSeconds() const { return seconds_; }

    // Components: Days() then Hours() 0..23, Minutes() 0..59, Seconds() 0..59, all negative for
    // a negative span (-90 s is 0 days, 0 hours, -1 minute, -30 seconds).
    constexpr int64_t Days() const { return seconds_ / 86400; }
    constexpr int Hours() const { return static_cast<int>(seconds_ / 3600 % 24); }
    constexpr int Minutes() const { return static_cast<int>(seconds_ / 60 % 60); }
    constexpr int Seconds() const { return static_cast<int>(seconds_ % 60); }

    constexpr TimeSpan operator+(TimeSpan o) const { return FromSeconds(seconds_ + o.seconds_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return FromSeconds(seconds_ - o.seconds_); }
    constexpr TimeSpan operator-() const { return FromSeconds(-seconds_); }
    constexpr TimeSpan operator*(int64_t factor) const { return FromSeconds(seconds_ * factor); }
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

  private:
    constexpr TimeSpan(int64_t seconds, int) : seconds_(seconds) {}

    int64_t seconds_ = 0;
};

}  // namespace engine
