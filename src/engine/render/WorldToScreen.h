#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

class Camera;

// World units to draw-list pixels (origin top-left, y down) for one camera and screen size.
struct WorldToScreen {
    float pixelsPerUnit = 100;
    Vec2 centre;        // world point at the middle of the screen
    Vec2 screenCentre;  // that point in draw-list pixels

    static WorldToScreen Of(const Camera& camera);

    Vec2 Apply(Vec2 world) const {
        return {screenCentre.x + (world.x - centre.x) * pixelsPerUnit,
                screenCentre.y - (world.y - centre.y) * pixelsPerUnit};
    }
    // A world box (x, y bottom-left) as a draw-list rect (x, y top-left).
    Rect ApplyRect(const Rect& world) const {
        const Vec2 topLeft = Apply({world.x, world.y + world.height});
        return {topLeft.x, topLeft.y, world.width * pixelsPerUnit, world.height * pixelsPerUnit};
    }
};

}  // namespace engine
