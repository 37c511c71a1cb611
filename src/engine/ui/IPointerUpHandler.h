#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// The press that the object received ends, wherever the pointer is.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
