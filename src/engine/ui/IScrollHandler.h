#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// The mouse wheel turned over this object (eventData.scrollDelta, in notches).
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
