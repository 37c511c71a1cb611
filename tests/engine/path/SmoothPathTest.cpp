#include "engine/path/SmoothPath.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Node size 1 with the origin at (0, 0): node (x, y) has its centre at (x + 0.5, y + 0.5).
Vec2 C(int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

TEST(SmoothPathTest, StaircaseInTheOpenBecomesOneLine) {
    const GridGraph graph(GridSettings{{5, 5}, 10, 10, 1, 0});
    const std::vector<Vec2> stairs{C(0, 0), C(1, 0), C(1, 1), C(2, 1), C(2, 2),
                                   C(3, 2), C(4, 3), C(5, 3), C(6, 3)};
    EXPECT_EQ(SmoothPath(graph, stairs), (std::vector<Vec2>{C(0, 0), C(6, 3)}));
}

TEST(SmoothPathTest, KeepsTheCornerItMustTurnAt) {
    // An L around a block at (1..3, 1..3): the way up the right side cannot be cut.
    GridGraph graph(GridSettings{{2.5f, 2.5f}, 5, 5, 1, 0});
    const Rect block{1, 1, 3, 3};
    graph.Scan(std::span(&block, 1));
    const std::vector<Vec2> around{C(0, 0), C(1, 0), C(2, 0), C(3, 0), C(4, 0),
                                   C(4, 1), C(4, 2), C(4, 3), C(4, 4)};
    EXPECT_EQ(SmoothPath(graph, around), (std::vector<Vec2>{C(0, 0), C(4, 0), C(4, 4)}));
}

TEST(SmoothPathTest, ShortListsAreKeptAsTheyAre) {
    const GridGraph graph(GridSettings{{5, 5}, 10, 10, 1, 0});
    EXPECT_TRUE(SmoothPath(graph, {}).empty());
    const std::vector<Vec2> two{C(0, 0), C(9, 9)};
    EXPECT_EQ(SmoothPath(graph, two), two);
}

}  // namespace
}  // namespace engine
