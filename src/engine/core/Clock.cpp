/*
 * Answers Now() from one shared state: a mode, a base time, an elapsed-seconds source and an
 * offset. Advance() only adds to the offset, which Now() applies in each mode. The calls that
 * choose a mode replace the whole state, so earlier advances are dropped.
 */
#include "engine/core/Clock.h"

#include <cmath>
#include <ctime>
#include <utility>

namespace engine {

namespace {

enum class Mode { System, Fixed, StartAt };

struct ClockState {
    Mode mode = Mode::System;
    DateTime base;
    std::function<double()> elapsedSeconds;
    TimeSpan offset;
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

DateTime Clock::SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second reads as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min, second);
}

DateTime Clock::Now() {
    const ClockState& s = State();
    switch (s.mode) {
        case Mode::Fixed:
            return s.base + s.offset;
        case Mode::StartAt: {
            double elapsed = s.elapsedSeconds ? s.elapsedSeconds() : 0.0;
            // Converting NaN or infinity to an integer is undefined, so such a value counts as no
            // time elapsed.
            if (!std::isfinite(elapsed)) {
                elapsed = 0.0;
            }
            // Drops the fraction: 2.9 elapsed seconds move the clock by 2.
            const auto whole = static_cast<int64_t>(std::trunc(elapsed));
            return s.base + s.offset + TimeSpan::FromSeconds(whole);
        }
        case Mode::System:
            break;
    }
    return SystemNow() + s.offset;
}

void Clock::SetFixed(DateTime now) {
    State() = ClockState{Mode::Fixed, now, {}, {}};
}

void Clock::StartAt(DateTime start, std::function<double()> elapsedSeconds) {
    State() = ClockState{Mode::StartAt, start, std::move(elapsedSeconds), {}};
}

void Clock::Advance(TimeSpan span) {
    State().offset += span;
}

void Clock::UseSystem() {
    State() = ClockState{};
}

}  // namespace engine
