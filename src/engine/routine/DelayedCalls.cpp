#include "engine/routine/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

void DelayedCalls::Add(Component* owner, const std::string& method, float delay, float rate,
                       std::function<void()> call) {
    calls_.push_back({Ref<Component>(owner), owner, method, Time::time() + std::max(0.0f, delay),
                      rate, std::move(call), false});
}

void DelayedCalls::Cancel(const Component* owner) {
    for (auto& c : calls_) {
        if (c.ownerKey == owner)
            c.cancelled = true;
    }
}

void DelayedCalls::Cancel(const Component* owner, const std::string& method) {
    for (auto& c : calls_) {
        if (c.ownerKey == owner && c.method == method)
            c.cancelled = true;
    }
}

bool DelayedCalls::IsPending(const Component* owner, const std::string& method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.ownerKey == owner && c.method == method;
    });
}

void DelayedCalls::RunDue() {
    const double now = Time::time();
    // Index loop: a call may add new calls (they wait for a later frame).
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || !calls_[i].owner || calls_[i].due > now)
            continue;
        std::function<void()> fn = calls_[i].call;
        if (calls_[i].rate > 0) {
            calls_[i].due += calls_[i].rate;
        } else {
            calls_[i].cancelled = true;
        }
        fn();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
}

}  // namespace engine
