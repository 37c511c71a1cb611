#pragma once

#include "engine/core/Vector.h"
#include "engine/ui/UiNodeState.h"

namespace engine {

class DrawList;

// Where a graphic draws: the list, and how its space maps to screen pixels of the draw list
// (origin top-left, y down).
struct UiDrawContext {
    DrawList& list;
    const UiNodeState& node;
    float scale;         // screen pixels per canvas unit
    float screenHeight;  // pixels

    Vec2 ToScreen(Vec2 local) const {
        const Vec2 c = node.toCanvas.Apply(local);
        return {c.x * scale, screenHeight - c.y * scale};
    }
    // A canvas rectangle (origin bottom-left) as a draw-list rectangle (x, y top-left).
    Rect ToScreenRect(const Rect& canvasRect) const {
        return {canvasRect.x * scale, screenHeight - (canvasRect.y + canvasRect.height) * scale,
                canvasRect.width * scale, canvasRect.height * scale};
    }
};

}  // namespace engine
