#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// Subscribers called in the order they subscribed. A subscriber may subscribe or unsubscribe
// anyone (itself included) while the list is being called: one removed meanwhile is not called
// any more, one added meanwhile is called from the next raise on.
template <class... Args>
class CallbackList {
  public:
    using Callback = std::function<void(Args...)>;
    // 0 is never an id, so a member holding 0 means "not subscribed".
    using Id = int;

    Id Add(Callback callback) {
        const Id id = nextId_++;
        entries_.push_back(Entry{id, std::move(callback), false});
        return id;
    }
    void Remove(Id id) {
        for (Entry& entry : entries_) {
            if (entry.id == id) {
                entry.removed = true;
            }
        }
        Compact();
    }
    // Replaces every subscriber by this one.
    Id Assign(Callback callback) {
        Clear();
        return Add(std::move(callback));
    }
    void Clear() {
        for (Entry& entry : entries_) {
            entry.removed = true;
        }
        Compact();
    }
    size_t Count() const {
        return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                 [](const Entry& e) { return !e.removed; }));
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        {
            const Calling calling(depth_);
            const size_t count = entries_.size();
            for (size_t i = 0; i < count; ++i) {
                if (entries_[i].removed) {
                    continue;
                }
                // A copy: the subscriber may add to the list and move the entries.
                const Callback callback = entries_[i].callback;
                callback(args...);
            }
        }
        Compact();
    }

  private:
    struct Entry {
        Id id;
        Callback callback;
        bool removed;
    };

    // Keeps removals deferred while any call is running, even one left by an exception.
    struct Calling {
        explicit Calling(int& depth) : depth_(depth) { ++depth_; }
        ~Calling() { --depth_; }
        Calling(const Calling&) = delete;
        Calling& operator=(const Calling&) = delete;
        int& depth_;
    };

    void Compact() {
        if (depth_ == 0) {
            std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        }
    }

    std::vector<Entry> entries_;
    Id nextId_ = 1;
    int depth_ = 0;
};
