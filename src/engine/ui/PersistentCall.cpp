/*
 * Reads a listener from scene data and delivers its message to the target's components when the
 * event fires.
 */
#include "engine/ui/PersistentCall.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

void PersistentCall::Invoke(const std::string& value) const {
    GameObject* object = target.get();
    // A target that is unset or already destroyed makes the call do nothing.
    if (object == nullptr || object->IsDestroyed())
        return;
    // An empty argument means the event's value is sent, so writing "argument": "" equals leaving
    // the key out.
    const std::string& text = argument.empty() ? value : argument;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < object->components().size(); ++i)
        object->components()[i]->ReceiveMessage(method, text);
}

void FieldCodec<PersistentCall>::Read(PersistentCall& out, const Json& v, const FieldContext& c) {
    if (!v.is_object() || !v.contains("target") || !v.contains("method"))
        c.Fail("a listener needs {\"target\": path, \"method\": name}");
    FieldCodec<Ref<GameObject>>::Read(out.target, v["target"], c);
    out.method = fieldio::ReadString(v["method"], c);
    if (out.method.empty())
        c.Fail("a listener needs a method name");
    out.argument = v.contains("argument") ? fieldio::ReadString(v["argument"], c) : std::string();
}

}  // namespace engine
