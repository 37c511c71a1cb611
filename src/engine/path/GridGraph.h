#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/path/GridNode.h"
#include "engine/path/GridSettings.h"

namespace engine {

// A rectangle of square nodes over the floor, each walkable or not. Everything outside the grid
// counts as blocked.
class GridGraph {
  public:
    GridGraph();  // one walkable node of size 1 at the origin
    // Throws std::invalid_argument naming the bad setting.
    explicit GridGraph(const GridSettings& settings);

    const GridSettings& Settings() const { return settings_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int NodeCount() const { return width_ * height_; }
    float NodeSize() const { return settings_.nodeSize; }
    Vec2 Origin() const { return origin_; }  // world position of the grid's bottom-left corner

    bool InBounds(GridNode n) const {
        return n.x >= 0 && n.y >= 0 && n.x < width_ && n.y < height_;
    }
    bool IsWalkable(GridNode n) const { return InBounds(n) && walkable_[Index(n)] != 0; }
    void SetWalkable(GridNode n, bool walkable);
    // The point lies on the grid, on a walkable node.
    bool IsWalkableAt(Vec2 world) const { return HasLineOfSight(world, world); }
    int Index(GridNode n) const { return n.y * width_ + n.x; }
    GridNode NodeAt(int index) const { return {index % width_, index / width_}; }

    // The node under a world point; points outside the grid give the nearest edge node.
    GridNode WorldToNode(Vec2 world) const;
    Vec2 NodeToWorld(GridNode n) const;  // the node's centre

    // Re-marks every node: blocked where an obstacle (grown by the collision diameter) covers
    // any part of the node, walkable elsewhere. Touching an edge does not count as covering.
    void Scan(std::span<const Rect> obstacles);
    // Marks the nodes one obstacle covers as blocked, leaving the others as they are.
    void Block(const Rect& obstacle);

    // Whether a figure can walk straight from a to b: every node the segment passes through is
    // walkable, and where it passes exactly through a node corner both side nodes are walkable
    // too (no squeezing between two diagonal blocks).
    bool HasLineOfSight(Vec2 a, Vec2 b) const;

    // The walkable node whose centre is nearest to the world point, searched ring by ring.
    std::optional<GridNode> NearestWalkable(Vec2 world) const;

    // Differs between any two states of the nodes (of this graph or another), so that what was
    // worked out on the grid can be kept while it stands.
    uint64_t version() const { return version_; }

  private:
    GridSettings settings_;
    int width_ = 1;
    int height_ = 1;
    Vec2 origin_;
    std::vector<uint8_t> walkable_;
    uint64_t version_ = ++lastVersion_;
    static inline uint64_t lastVersion_ = 0;
};

}  // namespace engine
