#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer was pressed on the object (or on a child without its own handler).
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
