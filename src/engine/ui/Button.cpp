/*
 * Sends pointer clicks through the same Press that code can call, and reads the persistent calls
 * of onClick from JSON.
 */
#include "engine/ui/Button.h"

#include "engine/ui/SelectableFields.h"

namespace engine {

REGISTER_COMPONENT(Button) {
    RegisterSelectableFields(type);
    type.Custom("onClick", [](Button& b, const Json& v, const FieldContext& c) {
        FieldCodec<std::vector<PersistentCall>>::Read(b.onClick.calls, v, c);
    });
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

// The state is tested here, so direct calls are refused as well.
void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();
}

}  // namespace engine
