#pragma once

#include <cstdint>

namespace engine {

// Where a world renderer falls in the draw order. Lower draws first (further back):
//  1. sortingOrder ascending;
//  2. within one order, flat renderers before those sorted by y, and among those a higher
//     y (further up the floor, so further away) first;
//  3. a higher world z (further from the camera) first;
//  4. scene order (parents before children, siblings in order).
struct RenderSortKey {
    int sortingOrder = 0;
    bool sortByY = false;
    float y = 0;  // world y of the pivot
    float z = 0;  // world z
    uint32_t sequence = 0;

    static bool DrawsBefore(const RenderSortKey& a, const RenderSortKey& b) {
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        if (a.sortByY != b.sortByY)
            return !a.sortByY;
        if (a.sortByY && a.y != b.y)
            return a.y > b.y;
        if (a.z != b.z)
            return a.z > b.z;
        return a.sequence < b.sequence;
    }
};

}  // namespace engine
