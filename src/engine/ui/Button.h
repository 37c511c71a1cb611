#pragma once

#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A pressable control: press and release on it (no drag in between) calls onClick, while it
// is interactable. Game buttons derive from it for their own look and sound.
class Button : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // What a click does (also for code that presses the button itself).
    void Press();
};

}  // namespace engine
