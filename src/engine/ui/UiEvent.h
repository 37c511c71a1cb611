#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

namespace uievent {
inline std::string Text() {
    return {};
}
inline std::string Text(bool value) {
    return value ? "true" : "false";
}
inline std::string Text(float value) {
    return std::to_string(value);
}
inline std::string Text(Vec2 value) {
    return std::to_string(value.x) + "," + std::to_string(value.y);
}
}  // namespace uievent

// Listeners of a widget event (a button's click, a toggle's new value). Code adds listeners
// with AddListener; scene files fill `calls`. Listeners may add or remove listeners while the
// event runs: the ones present when it started are called.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        const int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size() + calls.size(); }

    void Invoke(Args... args) {
        const std::vector<Entry> now = listeners_;
        for (const Entry& entry : now) {
            if (IsPresent(entry.id))
                entry.listener(args...);
        }
        if (!calls.empty()) {
            const std::string text = uievent::Text(args...);
            const std::vector<PersistentCall> persistent = calls;
            for (const PersistentCall& call : persistent)
                call.Invoke(text);
        }
    }

    std::vector<PersistentCall> calls;

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    bool IsPresent(int id) const {
        for (const Entry& e : listeners_) {
            if (e.id == id)
                return true;
        }
        return false;
    }
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
