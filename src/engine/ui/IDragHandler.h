#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer moved during a drag.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
