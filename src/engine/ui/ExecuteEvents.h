#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Delivery of pointer events to the components of an object that implement a handler
// interface H (IPointerDownHandler, IDragHandler, ...).
class ExecuteEvents {
  public:
    template <class H>
    static bool Handles(const GameObject& object) {
        if (object.GetComponent<H>() == nullptr)
            return false;
        for (const auto& c : object.components()) {
            if (dynamic_cast<H*>(c.get()) != nullptr && c->isActiveAndEnabled())
                return true;
        }
        return false;
    }

    // The object itself or the nearest parent that handles H; nullptr when none does.
    template <class H>
    static GameObject* FindHandler(GameObject* start) {
        for (GameObject* o = start; o != nullptr; o = o->parent()) {
            if (Handles<H>(*o))
                return o;
        }
        return nullptr;
    }

    // Calls `call` on every handler of H on `target`. Handlers may destroy or disable each
    // other: they are gathered first and checked before each call.
    template <class H>
    static bool Execute(GameObject* target, void (H::*call)(PointerEventData&),
                        PointerEventData& data) {
        if (target == nullptr)
            return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : target->components()) {
            if (dynamic_cast<H*>(c.get()) != nullptr)
                handlers.emplace_back(c.get());
        }
        bool any = false;
        for (const auto& ref : handlers) {
            Component* c = ref.get();
            if (c == nullptr || c->IsDestroyed() || !c->isActiveAndEnabled())
                continue;
            (dynamic_cast<H*>(c)->*call)(data);
            any = true;
        }
        return any;
    }

    // Execute on FindHandler(start); returns the object that handled it.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* start, void (H::*call)(PointerEventData&),
                                        PointerEventData& data) {
        GameObject* target = FindHandler<H>(start);
        Execute<H>(target, call, data);
        return target;
    }
};

}  // namespace engine
