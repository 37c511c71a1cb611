/*
 * Holds references to the registered toggles and switches them through their own setters. Those
 * setters call back into the group, to ask AnyTogglesOn or to register, so the loops that switch
 * several toggles run over a copy of the list.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Toggle.h"

namespace engine {

REGISTER_COMPONENT(ToggleGroup) {
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // A second registration is ignored, so a toggle is listed once.
    for (const auto& t : toggles_) {
        if (t.get() == &toggle)
            return;
    }
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&toggle](const Ref<Toggle>& t) {
        // Entries whose reference has become null are swept out along the way.
        return t.get() == &toggle || t.get() == nullptr;
    });
}

// `toggle` must already be on; otherwise, without allowSwitchOff, the last of the others would
// find none on and switch itself back on.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    const std::vector<Ref<Toggle>> members = toggles_;  // listeners may change the group
    for (const auto& ref : members) {
        Toggle* t = ref.get();
        if (t == nullptr || t == &toggle || !t->isOn())
            continue;
        if (notify) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const auto& ref : toggles_) {
        if (const Toggle* t = ref.get(); t != nullptr && t->isOn())
            return true;
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& ref : toggles_) {
        if (Toggle* t = ref.get(); t != nullptr && t->isOn())
            out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    // Raised for the length of the loop, or the last toggle on would refuse to go off; the old
    // setting comes back at the end.
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const auto& ref : members) {
        if (Toggle* t = ref.get()) {
            if (notify) {
                t->SetIsOn(false);
            } else {
                t->SetIsOnWithoutNotify(false);
            }
        }
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || AnyTogglesOn())
        return;
    for (const auto& ref : toggles_) {
        // Goes by order of registration and passes over toggles that are not active and enabled.
        if (Toggle* t = ref.get(); t != nullptr && t->isActiveAndEnabled()) {
            t->SetIsOn(true);
            // Leaving at once also matters because listeners run by SetIsOn may have changed
            // toggles_, which this loop walks directly.
            return;
        }
    }
}

void ToggleGroup::Start() {
    EnsureValidState();
}

}  // namespace engine
