#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// One step of the pointer in a frame, as the UI handler and the world see it.
struct PointerEvent {
    enum class Kind {
        Hover,  // a mouse over the screen, no button
        Down,   // pressed this frame
        Held,   // still pressed
        Up,     // released (or the touch cancelled) this frame
    };
    Kind kind = Kind::Hover;
    Vec2 screenPosition;    // pixels, origin bottom-left
    int pointerId = -1;     // -1 the mouse, else the touch's finger id
    bool canceled = false;  // an Up from a cancelled touch: no tap
    Vec2 scrollDelta;       // the mouse wheel this frame, in notches (Input::mouseScrollDelta)
};

}  // namespace engine
