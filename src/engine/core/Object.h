#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Base of everything that lives in a scene and can be destroyed: game objects and components.
// Always owned through std::shared_ptr so that Ref<T> can observe it.
class Object : public std::enable_shared_from_this<Object> {
  public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return instanceId_; }
    // Destroy() was called; the object is removed at the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

  protected:
    void MarkDestroyed() { destroyed_ = true; }

  private:
    friend class Engine;
    uint64_t instanceId_;
    bool destroyed_ = false;
};

}  // namespace engine
