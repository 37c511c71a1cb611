#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// The drag ended with the release.
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
