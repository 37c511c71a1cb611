#pragma once

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// A listener written in a scene file: `method` is sent to every component of `target` that
// answers it (Component::OnMessage), with `argument`, or with the event's value when empty.
//   "onClick": [{"target": "UICanvas/HUD", "method": "Click_Setting"}]
struct PersistentCall {
    Ref<GameObject> target;
    std::string method;
    std::string argument;

    void Invoke(const std::string& value) const;
};

template <>
struct FieldCodec<PersistentCall> {
    static void Read(PersistentCall& out, const Json& v, const FieldContext& c);
};

}  // namespace engine
