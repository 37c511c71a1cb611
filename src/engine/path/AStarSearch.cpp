/*
 * Finds a cheapest path by expanding nodes in order of cost so far plus an estimate of the rest.
 * Search has Prepare outdate the records of earlier searches, then pushes and pops a heap until
 * the goal comes off it, and follows the parent links back to the start. A node reached more
 * cheaply is pushed again, not moved within the heap, and its older copies are dropped when
 * popped. Records, heap and stamp are shared members, so one instance can run only one search at a
 * time.
 */
#include "engine/path/AStarSearch.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

constexpr uint32_t kLow = 0xFFFFFFFFu;

// The exact cost on an empty grid, so it never overestimates: for 5 across and 2 up, 1000 * 5 +
// 414 * 2 = 5828, the same as two diagonals and three straight steps.
uint32_t Octile(GridNode a, GridNode b) {
    const auto dx = static_cast<uint32_t>(std::abs(a.x - b.x));
    const auto dy = static_cast<uint32_t>(std::abs(a.y - b.y));
    return AStarSearch::kStraightCost * std::max(dx, dy) +
           (AStarSearch::kDiagonalCost - AStarSearch::kStraightCost) * std::min(dx, dy);
}

struct Step {
    int dx;
    int dy;
    uint32_t cost;
    int sideA;  // for a diagonal, the two orthogonal steps it passes between; -1 otherwise
    int sideB;
};

constexpr uint32_t kS = AStarSearch::kStraightCost, kD = AStarSearch::kDiagonalCost;
// The sides are indices into this table, so reordering the first four rows breaks the corner rule:
// {1, -1} passes between row 0 (1, 0) and row 3 (0, -1).
constexpr Step kSteps[8] = {{1, 0, kS, -1, -1},  {-1, 0, kS, -1, -1}, {0, 1, kS, -1, -1},
                            {0, -1, kS, -1, -1}, {1, 1, kD, 0, 2},    {1, -1, kD, 0, 3},
                            {-1, 1, kD, 1, 2},   {-1, -1, kD, 1, 3}};

}  // namespace

void AStarSearch::Prepare(int nodeCount) {
    const auto n = static_cast<size_t>(nodeCount);
    if (nodes_.size() != n) {
        nodes_.assign(n, NodeRecord{0, -1, 0});
        stamp_ = 0;
    }
    // Two values per search: if the last one used 2 for reached and 3 for done, this one uses 4
    // and 5, and both old values read as untouched.
    stamp_ += 2;
    if (stamp_ >= kLow - 1) {  // about to wrap: old stamps could look current
        std::fill(nodes_.begin(), nodes_.end(), NodeRecord{0, -1, 0});
        stamp_ = 2;
    }
    open_.clear();
}

// Both sifts move a hole instead of swapping; the pop picks the smaller child without a branch,
// which is where the search spends most of its time.
void AStarSearch::Push(uint32_t f, uint32_t g, int node) {
    // Subtracting g from kLow makes a larger g the smaller key: at equal f, g = 3000 pops before g
    // = 2000.
    const OpenEntry entry{(static_cast<uint64_t>(f) << 32) | (kLow - g), node};
    open_.push_back(entry);
    size_t i = open_.size() - 1;
    while (i > 0) {
        const size_t up = (i - 1) / 2;
        if (open_[up].key <= entry.key) {
            break;
        }
        open_[i] = open_[up];
        i = up;
    }
    open_[i] = entry;
}

AStarSearch::OpenEntry AStarSearch::Pop() {
    const OpenEntry top = open_.front();
    // The last entry refills the hole left at the root; the heap must not be empty on entry.
    const OpenEntry last = open_.back();
    open_.pop_back();
    const size_t n = open_.size();
    if (n == 0) {
        return top;
    }
    size_t i = 0;
    while (2 * i + 1 < n) {
        size_t child = 2 * i + 1;
        if (child + 1 < n) {
            child += open_[child + 1].key < open_[child].key ? 1 : 0;
        }
        if (last.key <= open_[child].key) {
            break;
        }
        open_[i] = open_[child];
        i = child;
    }
    open_[i] = last;
    return top;
}

bool AStarSearch::Search(const GridGraph& graph, GridNode start, GridNode goal,
                         std::vector<GridNode>& path) {
    path.clear();
    lastExpanded_ = 0;
    if (!graph.IsWalkable(start) || !graph.IsWalkable(goal)) {
        return false;
    }
    Prepare(graph.NodeCount());
    const int startIndex = graph.Index(start);
    const int goalIndex = graph.Index(goal);
    nodes_[startIndex] = {0, -1, stamp_};
    Push(Octile(start, goal), 0, startIndex);

    const uint32_t done = stamp_ + 1;
    bool found = false;
    while (!open_.empty()) {
        const OpenEntry current = Pop();
        const uint32_t currentCost = kLow - static_cast<uint32_t>(current.key & kLow);
        NodeRecord& record = nodes_[current.node];
        if (record.stamp == done || currentCost > record.cost) {
            continue;  // a stale copy: the node was reached more cheaply since
        }
        record.stamp = done;
        ++lastExpanded_;
        // Tested on popping, not on pushing, because a cheaper way to the goal may still turn up
        // while it waits in the heap.
        if (current.node == goalIndex) {
            found = true;
            break;
        }
        const GridNode at = graph.NodeAt(current.node);
        bool free[8];
        for (int k = 0; k < 8; ++k) {
            // Nodes outside the grid count as blocked, which keeps the index arithmetic below from
            // wrapping into a neighbouring row.
            free[k] = graph.IsWalkable({at.x + kSteps[k].dx, at.y + kSteps[k].dy});
        }
        for (int k = 0; k < 8; ++k) {
            const Step& step = kSteps[k];
            if (!free[k] || (step.sideA >= 0 && (!free[step.sideA] || !free[step.sideB]))) {
                continue;
            }
            const int nextIndex = current.node + step.dx + step.dy * graph.Width();
            NodeRecord& next = nodes_[nextIndex];
            const uint32_t g = currentCost + step.cost;
            // A cost is compared only under this search's stamp, as older ones are leftovers; on a
            // tie the first parent stays.
            if (next.stamp == done || (next.stamp == stamp_ && g >= next.cost)) {
                continue;
            }
            next = {g, current.node, stamp_};
            Push(g + Octile({at.x + step.dx, at.y + step.dy}, goal), g, nextIndex);
        }
    }
    if (!found) {
        return false;
    }
    // The start's parent is -1, which ends the walk; when start and goal are the same node, the
    // path holds just that one.
    for (int i = goalIndex; i != -1; i = nodes_[i].parent) {
        path.push_back(graph.NodeAt(i));
    }
    std::reverse(path.begin(), path.end());
    return true;
}

}  // namespace engine
