#pragma once

#include "engine/ui/RectMask2D.h"

namespace engine {

// A clip by the rectangle of the object's graphic, which itself is drawn only when
// showMaskGraphic is set (it still catches the pointer either way).
class Mask : public RectMask2D {
  public:
    bool showMaskGraphic = true;
};

}  // namespace engine
