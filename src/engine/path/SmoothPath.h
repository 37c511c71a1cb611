#pragma once

#include <span>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/path/GridGraph.h"

namespace engine {

// String pulling: drops every waypoint that the previous kept waypoint can see past, using the
// grid's line-of-sight rule. The first and last points are always kept.
std::vector<Vec2> SmoothPath(const GridGraph& graph, std::span<const Vec2> points);

}  // namespace engine
