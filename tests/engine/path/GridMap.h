#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/path/GridGraph.h"
#include "engine/path/PathFinder.h"

namespace engine::testing {

// A floor drawn as text, top row first, one character per node of size 1 with the bottom-left
// corner at the world origin:
//   '.' walkable   '#' obstacle
//   'S' start      'Y' start on an obstacle     's' node a blocked start must resolve to
//   'G' goal       'X' goal on an obstacle      'g' node a blocked goal must resolve to
//   'v' node the path must turn at
struct GridMap {
    explicit GridMap(std::vector<std::string> rows) : rows_(std::move(rows)) {
        const float w = static_cast<float>(rows_.front().size());
        const float h = static_cast<float>(rows_.size());
        settings.center = {w / 2, h / 2};
        settings.width = w;
        settings.height = h;
        settings.nodeSize = 1;
        for (size_t r = 0; r < rows_.size(); ++r) {
            for (size_t c = 0; c < rows_[r].size(); ++c) {
                const char ch = rows_[r][c];
                if (ch == '#' || ch == 'X' || ch == 'Y') {
                    const GridNode n = NodeOf(r, c);
                    obstacles.push_back(
                        {static_cast<float>(n.x), static_cast<float>(n.y), 1.0f, 1.0f});
                }
            }
        }
    }

    // Centre of the first node drawn with `ch`.
    std::optional<Vec2> Find(char ch) const {
        for (size_t r = 0; r < rows_.size(); ++r) {
            const size_t c = rows_[r].find(ch);
            if (c != std::string::npos) {
                const GridNode n = NodeOf(r, c);
                return Vec2{static_cast<float>(n.x) + 0.5f, static_cast<float>(n.y) + 0.5f};
            }
        }
        return std::nullopt;
    }
    Vec2 Start() const { return Find('S') ? *Find('S') : *Find('Y'); }
    Vec2 Goal() const { return Find('G') ? *Find('G') : *Find('X'); }

    GridNode NodeOf(size_t row, size_t column) const {
        return {static_cast<int>(column), static_cast<int>(rows_.size() - 1 - row)};
    }

    GridSettings settings;
    std::vector<Rect> obstacles;

  private:
    std::vector<std::string> rows_;
};

// Walks the segment as a figure of the given width would, sampling both of its sides: true when
// no sample lands off the grid or on a blocked node. Independent of the grid's own sight test.
inline bool SegmentClear(const GridGraph& graph, Vec2 a, Vec2 b, float halfWidth = 0.02f) {
    const Vec2 d = b - a;
    const float length = d.Length();
    const Vec2 side = length > 0 ? Vec2{-d.y, d.x} / length * halfWidth : Vec2{};
    const int samples = std::max(2, static_cast<int>(length / 0.01f));
    for (int i = 0; i <= samples; ++i) {
        const Vec2 p = Vec2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(samples));
        for (const Vec2 q : {p + side, p - side}) {
            const Vec2 local = (q - graph.Origin()) / graph.NodeSize();
            const GridNode n{static_cast<int>(std::floor(local.x)),
                             static_cast<int>(std::floor(local.y))};
            if (!graph.IsWalkable(n)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine::testing
