#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {

class GameObject;

// One pointer as the UI handlers see it. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = -1;  // -1 the mouse, else the touch's finger id
    Vec2 position;
    Vec2 delta;        // since the pointer's previous event
    Vec2 scrollDelta;  // the mouse wheel this step, in notches
    Vec2 pressPosition;
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool pressStartedOnUi = false;
    int clickCount = 0;

    Ref<GameObject> pointerCurrentRaycast;  // the topmost raycast target under the pointer
    Ref<GameObject> pointerEnter;           // the object the pointer is inside (enter / exit)
    Ref<GameObject> pointerPress;           // gets the release and the click
    Ref<GameObject> rawPointerPress;        // what the press hit
    Ref<GameObject> pointerDrag;            // gets the drag
};

}  // namespace engine
