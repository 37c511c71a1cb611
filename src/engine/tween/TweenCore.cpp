/*
 * Turns a time since the tween's start into a loop number and a time within that loop, then has
 * the derived class render it. Goto drives everything: it begins the tween once the delay is over,
 * plays out the loops that were crossed, and completes at the end. Callbacks may kill the tween at
 * several points, so killed_ is checked again after them.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Frame times are floats: sixty steps of 1/60 s may fall a hair short of one second.
constexpr double kTimeSlack = 1e-5;
}  // namespace

double TweenCore::TotalDuration() const {
    // An endless tween with a cycle of no length is not infinite: it lasts just its delay.
    if (loops < 0 && CycleDuration() > 0)
        return std::numeric_limits<double>::infinity();
    return delay + static_cast<double>(CycleDuration()) * std::max(loops, 1);
}

void TweenCore::RenderLoop(int loop, double inCycle) {
    // Odd loops of a yoyo run backwards: 0.3 s into loop 1 of a 1 s cycle renders 0.7 s.
    const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
    Render(back ? CycleDuration() - inCycle : inCycle);
}

void TweenCore::Goto(double time) {
    if (killed_)
        return;
    position_ = time;
    if (time < delay) {
        if (started_)
            RenderLoop(0, 0);  // a looping sequence took us back before our start
        return;
    }
    if (!started_) {
        started_ = true;
        Begin();
        if (onStart)
            onStart();
        if (killed_)
            return;
    }
    const double cycle = CycleDuration();
    const double active = time - delay;
    const int loopCount = std::max(loops, 1);
    bool finished = false;
    int loop = 0;
    double inCycle = 0;
    if (cycle <= 0) {
        finished = true;
    } else if (loops >= 0 && active >= cycle * loopCount - kTimeSlack) {
        finished = true;
        loop = loopCount - 1;
        // The full cycle, not 0 of a next loop, so the end state shows. A yoyo of two loops thus
        // ends on its start.
        inCycle = cycle;
    } else {
        loop = static_cast<int>(active / cycle);  // active >= 0: truncating is flooring
        inCycle = active - loop * cycle;
    }
    if (loop < currentLoop_)
        currentLoop_ = loop;
    while (currentLoop_ < loop) {
        RenderLoop(currentLoop_, cycle);  // finish the loop being left, callbacks included
        if (killed_)
            return;
        ++currentLoop_;
        OnLoopRestart(currentLoop_);
    }
    RenderLoop(loop, inCycle);
    if (killed_)
        return;
    if (onUpdate)
        onUpdate();
    if (killed_)
        return;
    if (finished && !completed_) {
        // Set before the callback, so a Complete call from inside it does not fire it twice.
        completed_ = true;
        if (onComplete)
            onComplete();
    }
}

void TweenCore::Finish() {
    if (killed_ || completed_)
        return;
    if (loops >= 0 || CycleDuration() <= 0) {
        Goto(TotalDuration());
        return;
    }
    // Looping forever: end the current loop, then stop here.
    const double cycle = CycleDuration();
    const double active = std::max(0.0, position_ - delay);
    const double loopEnd = delay + (std::floor(active / cycle) + 1) * cycle;
    // With a 1 s cycle and 2.3 s played, loops becomes 3 and Goto ends at 3 s past the delay. The
    // finite count is what lets Goto complete.
    loops = static_cast<int>(std::floor(active / cycle)) + 1;
    Goto(loopEnd);
}

void TweenCore::Rewind(bool show) {
    if (show && started_)
        ShowStart();
    position_ = 0;
    currentLoop_ = 0;
    completed_ = false;
}

bool TweenCore::TargetsAlive() const {
    return target.Alive();
}

bool TweenCore::Uses(const void* key, const GameObject* object) const {
    return target.Matches(key, object);
}

}  // namespace engine
