/*
 * Maps a rectangle's four corners and takes the smallest and largest coordinates, since after a
 * rotation any corner may be the outermost: a unit square turned by 45 degrees needs a box about
 * 1.41 wide.
 */
#pragma once

#include <algorithm>

#include "engine/core/Matrix2D.h"
#include "engine/core/Rect.h"

namespace engine {

// Axis-aligned box around the rectangle [min, min + size] mapped through `m`.
inline Rect TransformedBox(const Matrix2D& m, Vec2 min, Vec2 size) {
    const Vec2 corners[4] = {m.Apply(min), m.Apply({min.x + size.x, min.y}),
                             m.Apply({min.x + size.x, min.y + size.y}),
                             m.Apply({min.x, min.y + size.y})};
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
