/*
 * Finds the active box colliders that contain a world point, using IsAbove for both queries so
 * that the single hit and the head of the sorted list agree.
 */
#include "engine/input/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"

namespace engine {

// Depth counts only when the orders tie: order 2 at depth 5 is above order 1 at depth 0. The last
// tie goes to the higher enable serial.
bool Physics2D::IsAbove(const BoxCollider2D& a, const BoxCollider2D& b) {
    const int orderA = a.SortingOrder();
    const int orderB = b.SortingOrder();
    if (orderA != orderB)
        return orderA > orderB;
    const float depthA = a.Depth();
    const float depthB = b.Depth();
    if (depthA != depthB)
        return depthA < depthB;  // the camera looks towards +z: lower z is nearer
    return a.enableSerial() > b.enableSerial();
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vec2 world, int layerMask) {
    std::vector<BoxCollider2D*> hits;
    BoxCollider2D::ForEachActive([&](BoxCollider2D& c) {
        if (Layers::InMask(c.gameObject().layer(), layerMask) && c.OverlapPoint(world))
            hits.push_back(&c);
    });
    std::stable_sort(hits.begin(), hits.end(), [](const BoxCollider2D* a, const BoxCollider2D* b) {
        return IsAbove(*a, *b);
    });
    return hits;
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 world, int layerMask) {
    BoxCollider2D* top = nullptr;
    BoxCollider2D::ForEachActive([&](BoxCollider2D& c) {
        if (!Layers::InMask(c.gameObject().layer(), layerMask) || !c.OverlapPoint(world))
            return;
        // One pass is enough for the topmost. On a full tie the first one visited stays, as in the
        // stable sort.
        if (top == nullptr || IsAbove(c, *top))
            top = &c;
    });
    return top;
}

}  // namespace engine
