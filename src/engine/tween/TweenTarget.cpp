/*
 * Describes a tween's target as an address for comparing plus weak references for telling whether
 * it still exists. Matches goes through Alive before it looks at the address, so a tween on a dead
 * target answers no kill request.
 */
#include "engine/tween/TweenTarget.h"

#include "engine/core/GameObject.h"

namespace engine {

TweenTarget TweenTarget::Of(Transform& transform) {
    TweenTarget t;
    t.set_ = true;
    t.key_ = &transform;
    t.owner_ = &transform.gameObject();
    return t;
}

TweenTarget TweenTarget::Of(const Object* object) {
    TweenTarget t;
    if (object == nullptr)
        return t;
    // Refs observe mutable objects; the tween never changes the target through them.
    auto* mutableObject = const_cast<Object*>(object);
    t.set_ = true;
    t.key_ = object;
    if (auto* go = dynamic_cast<GameObject*>(mutableObject)) {
        t.owner_ = go;
    } else if (auto* component = dynamic_cast<Component*>(mutableObject)) {
        // The game object is kept too, so a component's tween is found by its object and ends when
        // either is gone.
        t.owner_ = &component->gameObject();
        t.component_ = component;
        t.hasComponent_ = true;
    }
    return t;
}

bool TweenTarget::Alive() const {
    if (!set_)
        return true;
    const GameObject* owner = owner_.get();
    if (owner == nullptr || owner->IsDestroyed())
        return false;
    if (!hasComponent_)
        return true;
    const Component* component = component_.get();
    return component != nullptr && !component->IsDestroyed();
}

bool TweenTarget::Matches(const void* key, const GameObject* object) const {
    // Alive comes first because a freed object's address can be reused, and key_ alone might then
    // match a stranger.
    if (!set_ || !Alive())
        return false;
    // A given object decides alone; key is not looked at.
    if (object != nullptr)
        return owner_.get() == object;
    return key != nullptr && key_ == key;
}

}  // namespace engine
