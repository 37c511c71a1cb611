#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

// An axis-aligned box on a world object: the pointer's press, release and tap go to the
// object's IPointerHandler components, and on the obstacle layer it blocks the path-finder.
// Enabled and disabled as any component; only active, enabled ones count.
//
// When several are under the pointer the topmost wins: higher SortingOrder(), then the nearer
// (lower world z), then the one enabled last.
class BoxCollider2D : public Component {
  public:
    Vec2 size{1, 1};  // local units, scaled by the object
    Vec2 offset{};    // centre, in local units from the object's origin
    // Used unless the sorting-order source gives the object's own order.
    int sortingOrder = 0;

    // The world box around the collider (rotation and negative scale give its bounding box).
    Rect WorldBounds() const;
    bool OverlapPoint(Vec2 world) const;
    bool IsObstacle() const;
    int SortingOrder() const;
    float Depth() const;
    uint64_t enableSerial() const { return enableSerial_; }

    // Every active, enabled collider, in the order they were enabled.
    static void ForEachActive(const std::function<void(BoxCollider2D&)>& visit);

    // Where colliders read their object's drawing order from (the sprite renderers install
    // it); nullopt falls back to the collider's own field.
    using SortingOrderSource = std::function<std::optional<int>(const GameObject&)>;
    static void SetSortingOrderSource(SortingOrderSource source);

    void OnEnable() override;
    void OnDisable() override;

  private:
    uint64_t enableSerial_ = 0;
};

}  // namespace engine
