#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

// Invoke / InvokeRepeating by name, on game time; cancellable per owner.
class DelayedCalls {
  public:
    void Add(Component* owner, const std::string& method, float delay, float rate,
             std::function<void()> call);
    void Cancel(const Component* owner);
    void Cancel(const Component* owner, const std::string& method);
    bool IsPending(const Component* owner, const std::string& method) const;
    void RunDue();
    size_t Count() const { return calls_.size(); }
    void Clear() {
        calls_.clear();
        nextDue_ = 0;
    }

  private:
    struct Call {
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        std::string method;
        double due = 0;
        float rate = 0;  // > 0 repeats
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    // Until then no call is due and none was cancelled, so a frame need not look at them.
    double nextDue_ = 0;
    bool cancelled_ = false;
};

}  // namespace engine
