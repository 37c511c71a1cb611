#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Canvas;
class GameObject;
class ICanvasRaycastFilter;
struct UiNodeState;
struct UiRaycastCache;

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
    // The canvas's kept targets, made again when they no longer hold; null while its layout is
    // not current (a walk then brings rectangles in line on its way down).
    static const UiRaycastCache* Targets(Canvas& canvas);
    static void Collect(GameObject& object, UiNodeState state,
                        std::vector<const ICanvasRaycastFilter*>& path, UiRaycastCache& cache);
    static bool Hits(const UiRaycastCache& cache, size_t target, const Probe& probe,
                     RaycastResult& hit);
};

}  // namespace engine
