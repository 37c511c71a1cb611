#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips everything below the object to its rectangle (axis-aligned on screen), for drawing and
// for the pointer: a scroll view's viewport.
class RectMask2D : public Component {};

}  // namespace engine
