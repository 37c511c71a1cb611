/*
 * An axis-aligned rectangle stored as its lower left corner and size, with y pointing up; the
 * tests expect sizes that are not negative.
 */
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

struct Rect {
    float x = 0;  // left
    float y = 0;  // bottom
    float width = 0;
    float height = 0;

    constexpr bool Contains(Vec2 p) const {
        // All four edges count as inside.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons: rectangles that merely touch, such as x 0 to 10 and 10 to 20, do not
        // overlap.
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // The smallest rectangle holding the four corners of a turned or scaled one.
    static constexpr Rect Enclosing(const Vec2 (&corners)[4]) {
        // Starts from a real corner rather than zero, so rectangles far from the origin stay
        // tight.
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const Vec2& p : corners) {
            minX = p.x < minX ? p.x : minX;
            maxX = p.x > maxX ? p.x : maxX;
            minY = p.y < minY ? p.y : minY;
            maxY = p.y > maxY ? p.y : maxY;
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
