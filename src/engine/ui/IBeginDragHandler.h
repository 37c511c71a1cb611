#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer moved past the drag threshold while pressed.
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
