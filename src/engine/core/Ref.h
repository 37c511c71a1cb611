#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

// Weak reference to a game object or component: reads null once the target has been removed.
// The only way to hold scene things across frames.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) { Reset(other.get()); }

    T* get() const { return weak_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void Reset(T* target = nullptr) {
        raw_ = target;
        weak_.reset();
        if (target != nullptr) {
            weak_ = static_cast<const Object*>(target)->weak_from_this();
        }
    }

  private:
    std::weak_ptr<const Object> weak_;
    T* raw_ = nullptr;
};

}  // namespace engine
