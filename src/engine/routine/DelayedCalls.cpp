/*
 * Keeps callbacks with a due time on the game clock and runs the due ones from RunDue. Cancelling
 * only marks a call; the sweep that ends RunDue removes it. nextDue_ and cancelled_ let RunDue
 * return at once in a frame with nothing to do.
 */
#include "engine/routine/DelayedCalls.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

void DelayedCalls::Add(Component* owner, const std::string& method, float delay, float rate,
                       std::function<void()> call) {
    const double due = Time::time() + std::max(0.0f, delay);
    // An empty list may hold nextDue_ at 0, which min would keep, so the first call sets it
    // outright.
    nextDue_ = calls_.empty() ? due : std::min(nextDue_, due);
    calls_.push_back({Ref<Component>(owner), owner, method, due, rate, std::move(call), false});
}

void DelayedCalls::Cancel(const Component* owner) {
    for (auto& c : calls_) {
        if (c.ownerKey == owner) {
            c.cancelled = true;
            cancelled_ = true;
        }
    }
}

void DelayedCalls::Cancel(const Component* owner, const std::string& method) {
    for (auto& c : calls_) {
        if (c.ownerKey == owner && c.method == method) {
            c.cancelled = true;
            cancelled_ = true;
        }
    }
}

bool DelayedCalls::IsPending(const Component* owner, const std::string& method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.ownerKey == owner && c.owner && c.method == method;
    });
}

void DelayedCalls::RunDue() {
    const double now = Time::time();
    if (now < nextDue_ && !cancelled_)
        return;
    cancelled_ = false;
    // Index loop: a call may add new calls (they wait for a later frame).
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || calls_[i].due > now || !calls_[i].owner)
            continue;
        // Held apart from the list, which the call may grow; a one-off call is not needed again.
        Call& c = calls_[i];
        std::function<void()> fn;
        if (c.rate > 0) {
            fn = c.call;
            // Steps from the old due time, so late frames add no drift: due 1.0 at rate 0.5, run
            // at 1.2, is next due at 1.5.
            c.due += c.rate;
        } else {
            fn = std::move(c.call);
            // Marked before it runs: IsPending is already false inside the call, and a call it
            // adds under the same name stays.
            c.cancelled = true;
        }
        fn();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
    nextDue_ = std::numeric_limits<double>::infinity();
    for (const Call& c : calls_)
        nextDue_ = std::min(nextDue_, c.due);
}

}  // namespace engine
