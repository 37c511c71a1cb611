#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// A component on a UI object that may let the pointer through: where it answers false, the
// graphics of the object and of its children are not hit, and the pointer reaches whatever
// lies underneath (the tutorial overlay's hole). `screenPosition` has its origin bottom-left.
class ICanvasRaycastFilter {
  public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 screenPosition) const = 0;
};

}  // namespace engine
