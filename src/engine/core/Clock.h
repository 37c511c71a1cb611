#pragma once

#include <functional>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace engine {

// The device clock: local date-time to whole seconds. By default the system's local time; tests
// and the --now flag replace it. Main thread only.
class Clock {
  public:
    static DateTime Now();

    // Now() returns `now` until changed or advanced.
    static void SetFixed(DateTime now);
    // Now() returns start + the whole seconds of elapsedSeconds() (the engine passes its game
    // time, so the clock runs on with the game from the given start).
    static void StartAt(DateTime start, std::function<double()> elapsedSeconds);
    // Moves the clock by `span` in any mode (a system clock then runs with an offset).
    static void Advance(TimeSpan span);
    static void UseSystem();

    static DateTime SystemNow();
};

}  // namespace engine
