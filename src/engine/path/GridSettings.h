#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// Layout of the floor grid, as the scene sets it. All lengths are world units.
struct GridSettings {
    Vec2 center;
    float width = 0;
    float height = 0;
    float nodeSize = 1;
    // Obstacles are grown by half of this on every side, so that a figure of this width walking
    // through node centres keeps clear of them.
    float collisionDiameter = 0;

    constexpr bool operator==(const GridSettings&) const = default;
};

}  // namespace engine
