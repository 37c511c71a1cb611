#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Layers.h"

namespace engine {

class BoxCollider2D;

// Point queries over the active box colliders.
class Physics2D {
  public:
    // The topmost collider containing the point (see BoxCollider2D for the order), or nullptr.
    static BoxCollider2D* OverlapPoint(Vec2 world, int layerMask = Layers::kAllLayers);
    // Every collider containing the point, topmost first.
    static std::vector<BoxCollider2D*> OverlapPointAll(Vec2 world,
                                                       int layerMask = Layers::kAllLayers);
    // `a` is drawn over `b`.
    static bool IsAbove(const BoxCollider2D& a, const BoxCollider2D& b);
};

}  // namespace engine
