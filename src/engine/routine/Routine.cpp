/*
 * Builds the awaiters behind the wait functions and, on suspension, moves the wait into the
 * coroutine's promise, where RoutineScheduler reads it.
 */
#include "engine/routine/Routine.h"

#include <utility>

#include "engine/core/Time.h"

namespace engine {

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    // WaitOver needs a later frame than this one, so even WaitForSeconds(0) lets a frame pass.
    wait.suspendFrame = Time::frameCount();
    h.promise().wait = std::move(wait);  // the awaiter ends with this suspension
}
}  // namespace detail

using Kind = RoutineWait::Kind;

detail::WaitAwaiter WaitForSeconds(float seconds) {
    // The deadline is fixed at this call: 0.5 seconds asked for at time 10 gives 10.5.
    return {{Kind::Seconds, Time::time() + seconds, {}, 0}};
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {{Kind::RealSeconds, Time::realtimeSinceStartup() + seconds, {}, 0}};
}

detail::WaitAwaiter NextFrame() {
    return {{Kind::NextFrame, 0, {}, 0}};
}

detail::WaitAwaiter WaitForEndOfFrame() {
    return {{Kind::EndOfFrame, 0, {}, 0}};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{Kind::Condition, 0, std::move(condition), 0}};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {{Kind::Condition, 0, [c = std::move(condition)] { return !c(); }, 0}};
}

}  // namespace engine
