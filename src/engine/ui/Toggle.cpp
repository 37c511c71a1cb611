/*
 * Holds the on/off state and keeps it in step with a group. A toggle is registered only while
 * active and enabled, and joined_ remembers where, so Leave reaches the right group even after
 * `group` has changed. A change runs through Set: state first, then the group's other toggles,
 * then the graphic and the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/SelectableFields.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

REGISTER_COMPONENT(Toggle) {
    RegisterSelectableFields(type);
    type.Custom("isOn",
                [](Toggle& t, const Json& v, const FieldContext& c) {
                    t.SetIsOnWithoutNotify(fieldio::ReadBool(v, c));
                })
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Custom("onValueChanged", [](Toggle& t, const Json& v, const FieldContext& c) {
            FieldCodec<std::vector<PersistentCall>>::Read(t.onValueChanged.calls, v, c);
        });
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    Leave();
    group = newGroup;
    if (isActiveAndEnabled())
        Join();
}

void Toggle::Join() {
    // Also covers having no group and being in none.
    if (joined_.get() == group.get())
        return;
    Leave();
    if (ToggleGroup* g = group.get()) {
        g->RegisterToggle(*this);
        joined_ = g;
        // Joining while on switches the others off, as a click would.
        if (isOn_ && g->isActiveAndEnabled())
            g->NotifyToggleOn(*this, false);
    }
}

void Toggle::Leave() {
    if (ToggleGroup* g = joined_.get())
        g->UnregisterToggle(*this);
    joined_ = nullptr;
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value)
        return;
    // Stored before the group is asked: when switching on, the others then find one toggle on and
    // may go off; when switching off, AnyTogglesOn no longer counts this one.
    isOn_ = value;
    if (isActiveAndEnabled())
        Join();
    ToggleGroup* g = joined_.get();
    if (g != nullptr && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // If this was the only toggle on and allowSwitchOff is false, switching it off is undone
        // here.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (notify)
        onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get())
        g->SetCrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    Join();
    ShowGraphic();
}

void Toggle::OnDisable() {
    // Leaving keeps isOn_, so OnEnable joins again with the same state.
    Leave();
    Selectable::OnDisable();
}

}  // namespace engine
