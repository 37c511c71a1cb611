#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Press and release on the same object, without a drag taking the pointer in between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
