#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on / off control: a click flips it (in a group without allowSwitchOff, a click on the
// toggle that is on leaves it on). `graphic` (the check mark or the selected tab's look) shows
// while it is on. onValueChanged gets the value whenever SetIsOn or a click changes it.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;  // change it with SetGroup
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void Join();
    void Leave();
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> joined_;  // the group this toggle is registered with
};

}  // namespace engine
