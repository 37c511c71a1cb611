#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// Makes its toggles exclusive: switching one on switches the others off first, so the toggle
// that goes off reports before the one that comes on. Without allowSwitchOff one stays on.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Switches every other toggle off (reporting when `notify` is set).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Without allowSwitchOff, switches the first toggle on when none is.
    void EnsureValidState();

    void Start() override;

  private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
