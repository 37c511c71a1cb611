/*
 * Checks the grid search against a slower, simpler algorithm rather than against hand-written
 * answers. On random floors a plain reference finds the cost of the best route, then the node list
 * returned by the search is priced move by move and must cost the same. Costs are compared instead
 * of node lists because several routes can tie for the best. Blocked ends and a start equal to the
 * goal are tested separately.
 */
#include "engine/path/AStarSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace engine {
namespace {

constexpr float kDiagonal = 1.41421356f;

// Plain Dijkstra over the same moves, as a reference for the cost of the best path.
float ReferenceCost(const GridGraph& graph, GridNode start, GridNode goal) {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> cost(graph.NodeCount(), inf);
    std::vector<bool> done(graph.NodeCount(), false);
    cost[graph.Index(start)] = 0;
    while (true) {
        int best = -1;
        for (int i = 0; i < graph.NodeCount(); ++i) {
            if (!done[i] && cost[i] < inf && (best < 0 || cost[i] < cost[best])) {
                best = i;
            }
        }
        // When nothing reachable is left, the goal's cost is still infinity, which the caller
        // reads as "no path". When the goal itself is the cheapest open node its cost is final,
        // because steps are positive and no later node can lower it.
        if (best < 0 || best == graph.Index(goal)) {
            return cost[graph.Index(goal)];
        }
        done[best] = true;
        const GridNode at = graph.NodeAt(best);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const GridNode next{at.x + dx, at.y + dy};
                if ((dx == 0 && dy == 0) || !graph.IsWalkable(next)) {
                    continue;
                }
                // A diagonal needs both nodes beside it open: (1, 1) to (2, 2) is legal only if
                // (2, 1) and (1, 2) are walkable.
                if (dx != 0 && dy != 0 &&
                    (!graph.IsWalkable({at.x + dx, at.y}) ||
                     !graph.IsWalkable({at.x, at.y + dy}))) {
                    continue;
                }
                const float step = (dx != 0 && dy != 0) ? kDiagonal : 1.0f;
                float& c = cost[graph.Index(next)];
                c = std::min(c, cost[best] + step);
            }
        }
    }
}

// Checks the node list is a chain of legal moves and returns its cost.
float ChainCost(const GridGraph& graph, const std::vector<GridNode>& path) {
    float total = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const int dx = path[i + 1].x - path[i].x, dy = path[i + 1].y - path[i].y;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // doesn't compile in a function that returns float.
        EXPECT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx != 0 || dy != 0));
        EXPECT_TRUE(graph.IsWalkable(path[i + 1]));
        if (dx != 0 && dy != 0) {
            EXPECT_TRUE(graph.IsWalkable({path[i].x + dx, path[i].y}) &&
                        graph.IsWalkable({path[i].x, path[i].y + dy}))
                << "corner cut at step " << i;
        }
        total += (dx != 0 && dy != 0) ? kDiagonal : 1.0f;
    }
    return total;
}

TEST(AStarSearchTest, FindsShortestPathsOnRandomFloors) {
    std::mt19937 random(7);
    AStarSearch search;  // one search object for every floor: its buffers are reused
    std::vector<GridNode> path;
    int reachable = 0, unreachable = 0;
    for (int floor = 0; floor < 40; ++floor) {
        // Widths run from 6 to 20 and heights from 5 to 15, so the grid shrinks as well as grows:
        // floor 14 is 20 x 8 and floor 15 is 6 x 9. Stale data left in the reused buffers would
        // show here.
        const int w = 6 + floor % 15, h = 5 + floor % 11;  // sizes change between searches
        GridGraph graph(GridSettings{{0, 0}, static_cast<float>(w), static_cast<float>(h), 1, 0});
        std::bernoulli_distribution blocked(0.3);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                graph.SetWalkable({x, y}, !blocked(random));
            }
        }
        const GridNode start{0, 0}, goal{w - 1, h - 1};
        // Both ends are opened after the random fill, so a failed search means there is no route
        // and not merely a blocked end.
        graph.SetWalkable(start, true);
        graph.SetWalkable(goal, true);
        const float expected = ReferenceCost(graph, start, goal);
        const bool found = search.Search(graph, start, goal, path);
        // Fatal, because front() and back() below must not be called on an empty path.
        ASSERT_EQ(found, std::isfinite(expected)) << "floor " << floor;
        if (!found) {
            EXPECT_TRUE(path.empty());
            ++unreachable;
            continue;
        }
        ++reachable;
        ASSERT_EQ(path.front(), start);
        ASSERT_EQ(path.back(), goal);
        EXPECT_NEAR(ChainCost(graph, path), expected, 1e-3) << "floor " << floor;
    }
    EXPECT_GT(reachable, 5);  // the seed gives both kinds of floor
    EXPECT_GT(unreachable, 5);
}

TEST(AStarSearchTest, BlockedEndsFindNothing) {
    GridGraph graph(GridSettings{{0, 0}, 4, 4, 1, 0});
    graph.SetWalkable({3, 3}, false);
    AStarSearch search;
    // The path starts out filled so the check below proves that a failed search empties it.
    std::vector<GridNode> path{{1, 1}};
    EXPECT_FALSE(search.Search(graph, {0, 0}, {3, 3}, path));
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(search.Search(graph, {3, 3}, {0, 0}, path));
    EXPECT_TRUE(search.Search(graph, {2, 2}, {2, 2}, path));
    EXPECT_EQ(path, (std::vector<GridNode>{{2, 2}}));
}

}  // namespace
}  // namespace engine
