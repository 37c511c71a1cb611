#pragma once

#include <cstdint>
#include <vector>

#include "engine/path/GridGraph.h"
#include "engine/path/GridNode.h"

namespace engine {

// A* over a GridGraph with 8-way moves and no corner cutting: a diagonal step needs both
// orthogonal neighbours walkable. Costs are whole numbers (a straight step 1000, a diagonal
// 1414) so that equal paths compare equal. Keeps its buffers between searches, so a search
// allocates nothing once the buffers have grown to the grid.
class AStarSearch {
  public:
    static constexpr uint32_t kStraightCost = 1000;
    static constexpr uint32_t kDiagonalCost = 1414;

    // Fills `path` with the nodes from start to goal, both included. Returns false (and leaves
    // `path` empty) when either end is blocked or the goal cannot be reached.
    bool Search(const GridGraph& graph, GridNode start, GridNode goal, std::vector<GridNode>& path);

    // Nodes taken off the open list by the last search.
    int LastExpanded() const { return lastExpanded_; }

  private:
    struct OpenEntry {
        uint64_t key;  // f in the high half; the low half prefers the larger g among equal f
        int node;
    };

    void Prepare(int nodeCount);
    void Push(uint32_t f, uint32_t g, int node);
    OpenEntry Pop();

    // One record per node, together so an expansion touches one cache line per neighbour.
    struct NodeRecord {
        uint32_t cost;
        int parent;
        uint32_t stamp;  // below stamp_: untouched this search; stamp_: reached; stamp_ + 1: done
    };

    std::vector<NodeRecord> nodes_;
    std::vector<OpenEntry> open_;  // binary heap, lowest key on top
    uint32_t stamp_ = 0;           // advances by 2 per search
    int lastExpanded_ = 0;
};

}  // namespace engine
