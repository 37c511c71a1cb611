#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A press landed where the object could be dragged (a scroll view stops gliding).
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
