#include "engine/path/GridGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Obstacle edges within this fraction of a node from a node boundary count as on the boundary,
// so a box drawn to the grid lines does not spill into the next row through rounding.
constexpr float kEdgeTolerance = 1e-4f;
// Two crossings closer than this (in segment lengths) count as passing through a node corner.
constexpr float kCornerTolerance = 1e-5f;
// Keeps every path cost of the search within 32 bits.
constexpr long kMaxNodes = 1'000'000;

void Require(bool ok, const std::string& what, float value) {
    if (!ok) {
        std::ostringstream text;
        text << "GridGraph: " << what << " (got " << value << ")";
        throw std::invalid_argument(text.str());
    }
}

int CountAlong(float length, float nodeSize) {
    return std::max(1, static_cast<int>(std::ceil(length / nodeSize - kEdgeTolerance)));
}

// First and last node index along one axis covered by [lo, hi] (grid units), clamped to the grid.
// Returns false when nothing is covered.
bool CoveredRange(float lo, float hi, int count, int& first, int& last) {
    const float f = std::floor(lo + kEdgeTolerance);
    const float l = std::ceil(hi - kEdgeTolerance) - 1;
    if (l < f || l < 0 || f > static_cast<float>(count - 1)) {
        return false;
    }
    first = static_cast<int>(std::max(f, 0.0f));
    last = static_cast<int>(std::min(l, static_cast<float>(count - 1)));
    return true;
}

}  // namespace

GridGraph::GridGraph() : GridGraph(GridSettings{{0, 0}, 1, 1, 1, 0}) {}

GridGraph::GridGraph(const GridSettings& settings) : settings_(settings) {
    Require(std::isfinite(settings.nodeSize) && settings.nodeSize > 0,
            "nodeSize must be a number above 0", settings.nodeSize);
    Require(std::isfinite(settings.width) && settings.width > 0, "width must be a number above 0",
            settings.width);
    Require(std::isfinite(settings.height) && settings.height > 0,
            "height must be a number above 0", settings.height);
    Require(std::isfinite(settings.center.x) && std::isfinite(settings.center.y),
            "center must be finite", settings.center.x + settings.center.y);
    Require(std::isfinite(settings.collisionDiameter) && settings.collisionDiameter >= 0,
            "collisionDiameter must be a number of 0 or more", settings.collisionDiameter);
    const float columns = std::ceil(settings.width / settings.nodeSize);
    const float rows = std::ceil(settings.height / settings.nodeSize);
    Require(columns * rows <= static_cast<float>(kMaxNodes),
            "too many nodes for width, height and nodeSize; node count", columns * rows);
    width_ = CountAlong(settings.width, settings.nodeSize);
    height_ = CountAlong(settings.height, settings.nodeSize);
    // Centred on the bounds; when the size is not a whole number of nodes the grid overhangs.
    origin_ = settings.center - Vec2{static_cast<float>(width_), static_cast<float>(height_)} *
                                    (settings.nodeSize / 2);
    walkable_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 1);
}

void GridGraph::SetWalkable(GridNode n, bool walkable) {
    if (InBounds(n)) {
        walkable_[Index(n)] = walkable ? 1 : 0;
        version_ = ++lastVersion_;
    }
}

GridNode GridGraph::WorldToNode(Vec2 world) const {
    const float fx = std::floor((world.x - origin_.x) / settings_.nodeSize);
    const float fy = std::floor((world.y - origin_.y) / settings_.nodeSize);
    // fmin/fmax also turn NaN into an edge instead of an undefined cast.
    const float cx = std::fmin(std::fmax(fx, 0.0f), static_cast<float>(width_ - 1));
    const float cy = std::fmin(std::fmax(fy, 0.0f), static_cast<float>(height_ - 1));
    return {static_cast<int>(cx), static_cast<int>(cy)};
}

Vec2 GridGraph::NodeToWorld(GridNode n) const {
    return origin_ + Vec2{static_cast<float>(n.x) + 0.5f, static_cast<float>(n.y) + 0.5f} *
                         settings_.nodeSize;
}

void GridGraph::Scan(std::span<const Rect> obstacles) {
    for (size_t i = 0; i < obstacles.size(); ++i) {
        const Rect& r = obstacles[i];
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
            !std::isfinite(r.height)) {
            throw std::invalid_argument("GridGraph::Scan: obstacle " + std::to_string(i) +
                                        " has a position or size that is not a number");
        }
    }
    std::fill(walkable_.begin(), walkable_.end(), 1);
    version_ = ++lastVersion_;
    for (const Rect& r : obstacles) {
        Block(r);
    }
}

void GridGraph::Block(const Rect& obstacle) {
    const float grow = settings_.collisionDiameter / 2;
    const float left = std::min(obstacle.x, obstacle.x + obstacle.width) - grow;
    const float right = std::max(obstacle.x, obstacle.x + obstacle.width) + grow;
    const float bottom = std::min(obstacle.y, obstacle.y + obstacle.height) - grow;
    const float top = std::max(obstacle.y, obstacle.y + obstacle.height) + grow;
    const float ns = settings_.nodeSize;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!CoveredRange((left - origin_.x) / ns, (right - origin_.x) / ns, width_, x0, x1) ||
        !CoveredRange((bottom - origin_.y) / ns, (top - origin_.y) / ns, height_, y0, y1)) {
        return;
    }
    for (int y = y0; y <= y1; ++y) {
        std::fill_n(walkable_.begin() + y * width_ + x0, x1 - x0 + 1, 0);
    }
    version_ = ++lastVersion_;
}

bool GridGraph::HasLineOfSight(Vec2 a, Vec2 b) const {
    const float ns = settings_.nodeSize;
    const float ax = (a.x - origin_.x) / ns, ay = (a.y - origin_.y) / ns;
    const float bx = (b.x - origin_.x) / ns, by = (b.y - origin_.y) / ns;
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) {
        return false;
    }
    const float limit = static_cast<float>(std::max(width_, height_) + 1);
    if (std::fabs(ax) > limit * 2 || std::fabs(ay) > limit * 2 || std::fabs(bx) > limit * 2 ||
        std::fabs(by) > limit * 2) {
        return false;  // far off the grid; also keeps the casts below defined
    }
    int x = static_cast<int>(std::floor(ax)), y = static_cast<int>(std::floor(ay));
    const int ex = static_cast<int>(std::floor(bx)), ey = static_cast<int>(std::floor(by));
    if (!IsWalkable({x, y})) {
        return false;
    }
    const float dx = bx - ax, dy = by - ay;
    const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    constexpr float kNever = std::numeric_limits<float>::infinity();
    const float tDeltaX = dx != 0 ? 1 / std::fabs(dx) : kNever;
    const float tDeltaY = dy != 0 ? 1 / std::fabs(dy) : kNever;
    float tMaxX = dx > 0   ? (static_cast<float>(x) + 1 - ax) * tDeltaX
                  : dx < 0 ? (ax - static_cast<float>(x)) * tDeltaX
                           : kNever;
    float tMaxY = dy > 0   ? (static_cast<float>(y) + 1 - ay) * tDeltaY
                  : dy < 0 ? (ay - static_cast<float>(y)) * tDeltaY
                           : kNever;
    // Each step moves towards the end node on an axis that has not reached it yet, so the walk
    // ends even when rounding makes the crossing times drift.
    while (x != ex || y != ey) {
        const bool canX = x != ex, canY = y != ey;
        if (canX && canY && std::fabs(tMaxX - tMaxY) <= kCornerTolerance) {
            if (!IsWalkable({x + sx, y}) || !IsWalkable({x, y + sy})) {
                return false;
            }
            x += sx;
            y += sy;
            tMaxX += tDeltaX;
            tMaxY += tDeltaY;
        } else if (canX && (!canY || tMaxX < tMaxY)) {
            x += sx;
            tMaxX += tDeltaX;
        } else {
            y += sy;
            tMaxY += tDeltaY;
        }
        if (!IsWalkable({x, y})) {
            return false;
        }
    }
    return true;
}

std::optional<GridNode> GridGraph::NearestWalkable(Vec2 world) const {
    const GridNode centre = WorldToNode(world);
    if (IsWalkable(centre)) {
        return centre;
    }
    std::optional<GridNode> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    const auto consider = [&](GridNode n) {
        if (!IsWalkable(n)) {
            return;
        }
        const float d = Vec2::Distance(NodeToWorld(n), world);
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    };
    const int maxRing = std::max(width_, height_);
    for (int r = 1; r <= maxRing; ++r) {
        for (int d = -r; d <= r; ++d) {
            consider({centre.x + d, centre.y - r});
            consider({centre.x + d, centre.y + r});
        }
        for (int d = -r + 1; d <= r - 1; ++d) {
            consider({centre.x - r, centre.y + d});
            consider({centre.x + r, centre.y + d});
        }
        // Every node of the next ring is at least r + 0.5 nodes away from the point.
        if (best && bestDistance <= (static_cast<float>(r) + 0.5f) * settings_.nodeSize) {
            break;
        }
    }
    return best;
}

}  // namespace engine
