#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;

// What a tween acts on: a transform, a component or a whole object. Held weakly; a tween whose
// target is gone ends without its callbacks.
class TweenTarget {
  public:
    TweenTarget() = default;
    static TweenTarget Of(Transform& transform);
    // A game object or a component; nullptr gives no target.
    static TweenTarget Of(const Object* object);

    bool empty() const { return !set_; }
    // True while the target exists and has not been destroyed (always true without a target).
    bool Alive() const;
    // Kill by target: a game object matches every tween on it or on its components; a
    // component or transform matches only tweens made on that very one.
    bool Matches(const void* key, const GameObject* object) const;

  private:
    bool set_ = false;
    const void* key_ = nullptr;  // identity only, never followed
    Ref<GameObject> owner_;
    Ref<Component> component_;
    bool hasComponent_ = false;
};

}  // namespace engine
