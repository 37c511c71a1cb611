#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// The answer to one path request. On success the waypoints run from the requested start to the
// goal (or to the walkable point nearest to a blocked goal); on error they are empty.
struct PathResult {
    bool error = false;
    std::string errorText;
    std::vector<Vec2> waypoints;
};

}  // namespace engine
