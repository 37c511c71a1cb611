/*
 * Walks the points once and keeps one only where the view from the last kept point ends.
 */
#include "engine/path/SmoothPath.h"

namespace engine {

std::vector<Vec2> SmoothPath(const GridGraph& graph, std::span<const Vec2> points) {
    if (points.size() <= 2) {
        return {points.begin(), points.end()};
    }
    std::vector<Vec2> kept{points.front()};
    Vec2 anchor = points.front();
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        // With A, B, C, D where A sees C but not D, B is dropped, and C is kept and becomes the
        // anchor.
        if (!graph.HasLineOfSight(anchor, points[i + 1])) {
            kept.push_back(points[i]);
            anchor = points[i];
        }
    }
    kept.push_back(points.back());
    return kept;
}

}  // namespace engine
