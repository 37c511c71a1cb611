#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Canvas;
class GameObject;
struct UiNodeState;

// Finds the graphics under a screen point (origin bottom-left). A graphic is hit when it is
// active and enabled, has raycastTarget set, lies inside every mask above it, no canvas group
// above it stops raycasts, every raycast filter on it or above it lets the point through, and
// the point is inside its rectangle. Topmost: the highest canvas sortingOrder, then the last
// in hierarchy order (the one drawn last).
class UiRaycaster {
  public:
    static std::vector<RaycastResult> RaycastAll(Vec2 screen);
    static RaycastResult Raycast(Vec2 screen);
    // Hits in one canvas, in drawing order (topmost last).
    static void RaycastCanvas(Canvas& canvas, Vec2 screen, std::vector<RaycastResult>& hits);

  private:
    struct Probe;
    static void Visit(GameObject& object, UiNodeState state, bool filtersPass, const Probe& probe,
                      std::vector<RaycastResult>& hits);
};

}  // namespace engine
