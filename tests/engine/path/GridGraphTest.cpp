/*
 * Pins down how world coordinates map to grid nodes and which nodes end up blocked. Most tests
 * build a small grid with easy numbers, mark nodes through a scan or by hand, and then ask about
 * walkability, sight lines or the nearest open node. Settings or boxes that make no sense must
 * throw an error whose text points at the culprit, so the message is checked as well as the
 * exception type.
 */
#include "engine/path/GridGraph.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// 8 x 8 nodes of 0.5 over the square from (-2, -2) to (2, 2).
GridSettings EightByEight(float collisionDiameter = 0) {
    // Node n covers -2 + 0.5n up to -2 + 0.5(n + 1) on each axis, so the world origin is the lower
    // corner of node (4, 4).
    return GridSettings{{0, 0}, 4, 4, 0.5f, collisionDiameter};
}

struct ScanCase {
    const char* name;
    Rect box;
    float collisionDiameter;
    // Needed because an inclusive range can't be empty: 0, 0, 0, 0 would mean that node (0, 0) is
    // blocked.
    bool blocksNothing;
    int x0, x1, y0, y1;  // the blocked nodes, inclusive
};

// For the box from 0 to 1, (0 + 2) / 0.5 = 4 and (1 + 2) / 0.5 = 6, so nodes 4 and 5 are covered,
// while node 6 is only touched and stays open.
const ScanCase kScanCases[] = {
    {"BoxOnNodeLinesBlocksOnlyWhatItCovers", {0, 0, 1, 1}, 0, false, 4, 5, 4, 5},
    {"BoxInsideOneNode", {0.1f, 0.1f, 0.2f, 0.2f}, 0, false, 4, 4, 4, 4},
    {"BoxStraddlingNodeLines", {-0.1f, -0.1f, 0.2f, 0.2f}, 0, false, 3, 4, 3, 4},
    {"ThinWallBetweenCentresStillBlocks", {-0.05f, -2, 0.1f, 4}, 0, false, 3, 4, 0, 7},
    {"CollisionDiameterGrowsTheBox", {0, 0, 1, 1}, 0.5f, false, 3, 6, 3, 6},
    {"NegativeSizeIsTheSameBox", {1, 1, -1, -1}, 0, false, 4, 5, 4, 5},
    {"BoxPartlyOffTheGrid", {1.5f, 1.5f, 5, 5}, 0, false, 7, 7, 7, 7},
    {"BoxOffTheGrid", {3, 3, 1, 1}, 0, true, 0, 0, 0, 0},
    {"BoxTouchingTheGridEdgeOnly", {2, -1, 1, 1}, 0, true, 0, 0, 0, 0},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScanCase. Without it a failure prints the raw bytes of the struct.
void PrintTo(const ScanCase& c, std::ostream* out) {
    *out << c.name;
}

class ScanCaseTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanCaseTest, BlocksExactlyTheCoveredNodes) {
    const ScanCase& c = GetParam();
    GridGraph graph(EightByEight(c.collisionDiameter));
    // No case covers (0, 7), so it has to be open again after the scan in all of them.
    graph.SetWalkable({0, 7}, false);  // a scan forgets earlier marks
    graph.Scan(std::span(&c.box, 1));
    for (int y = 0; y < graph.Height(); ++y) {
        for (int x = 0; x < graph.Width(); ++x) {
            const bool covered =
                !c.blocksNothing && x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
            EXPECT_EQ(graph.IsWalkable({x, y}), !covered) << "node (" << x << ", " << y << ")";
        }
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Boxes, ScanCaseTest, ::testing::ValuesIn(kScanCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(GridGraphTest, ScanRejectsABoxThatIsNotANumber) {
    GridGraph graph(EightByEight());
    // The first box is valid, so the error has to give the zero-based index of the bad one, 1.
    const std::vector<Rect> boxes{{0, 0, 1, 1}, {0, std::nanf(""), 1, 1}};
    try {
        graph.Scan(boxes);
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("obstacle 1"), std::string::npos) << e.what();
    }
}

TEST(GridGraphTest, WorldAndNodeConvert) {
    const GridGraph graph(GridSettings{{10, -3}, 6, 2, 0.25f, 0});
    EXPECT_EQ(graph.Width(), 24);
    EXPECT_EQ(graph.Height(), 8);
    // The grid is placed by its centre: 10 - 6 / 2 = 7 and -3 - 2 / 2 = -4.
    EXPECT_EQ(graph.Origin(), (Vec2{7, -4}));
    for (int y = 0; y < graph.Height(); ++y) {
        for (int x = 0; x < graph.Width(); ++x) {
            ASSERT_EQ(graph.WorldToNode(graph.NodeToWorld({x, y})), (GridNode{x, y}));
        }
    }
    // A node's world position is its centre, half a node (0.125) in from the corner.
    EXPECT_EQ(graph.NodeToWorld({0, 0}), (Vec2{7.125f, -3.875f}));
    EXPECT_EQ(graph.WorldToNode({-100, 100}), (GridNode{0, 7})) << "off the grid: nearest edge";
    EXPECT_EQ(graph.WorldToNode({std::nanf(""), 0}).x, 0);
    // The grid begins at x = 7. WorldToNode pulls outside points to the edge, but this query must
    // not, or places off the floor would count as walkable.
    EXPECT_FALSE(graph.IsWalkableAt({6.9f, -3}));
    EXPECT_TRUE(graph.IsWalkableAt({7.1f, -3}));
}

TEST(GridGraphTest, SizeThatIsNotWholeNodesOverhangsEvenly) {
    // 2.2 / 0.5 = 4.4 is rounded up to 5 nodes, which are 2.5 wide. Centred on 0 they begin at
    // -1.25, 0.15 beyond the requested edge on either side.
    const GridGraph graph(GridSettings{{0, 0}, 2.2f, 1, 0.5f, 0});
    EXPECT_EQ(graph.Width(), 5);
    EXPECT_EQ(graph.Height(), 2);
    EXPECT_FLOAT_EQ(graph.Origin().x, -1.25f);
}

struct BadSettingsCase {
    GridSettings settings;
    const char* mentions;
};

TEST(GridGraphTest, BadSettingsAreRejectedByName) {
    // One field is wrong in each of the first five cases. In the last, each value is fine alone
    // but 100000 / 0.01 gives ten million nodes a side, more in total than a 32-bit int can count.
    const BadSettingsCase cases[] = {
        {{{0, 0}, 4, 4, 0, 0}, "nodeSize"},
        {{{0, 0}, 4, 4, -1, 0}, "nodeSize"},
        {{{0, 0}, 0, 4, 1, 0}, "width"},
        {{{0, 0}, 4, std::nanf(""), 1, 0}, "height"},
        {{{0, 0}, 4, 4, 1, -0.5f}, "collisionDiameter"},
        {{{0, 0}, 100000, 100000, 0.01f, 0}, "too many nodes"},
    };
    for (const BadSettingsCase& c : cases) {
        try {
            GridGraph graph(c.settings);
            // Doesn't return, unlike FAIL, so the remaining cases still run.
            ADD_FAILURE() << "expected an error mentioning " << c.mentions;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(GridGraphTest, LineOfSight) {
    // Node size 1, origin (0, 0); blocks at (2, 1) and (1, 2) touch at the corner (2, 2).
    GridGraph graph(GridSettings{{3, 3}, 6, 6, 1, 0});
    graph.SetWalkable({2, 1}, false);
    graph.SetWalkable({1, 2}, false);
    struct Sight {
        Vec2 a, b;
        bool clear;
    };
    // In the shallow case the line rises 3.7 over 4.5, so at x = 2 it is at about y = 1.35, inside
    // node (2, 1).
    const Sight cases[] = {
        {{0.5f, 0.5f}, {5.5f, 0.5f}, true},    // along the open bottom row
        {{0.5f, 0.5f}, {0.5f, 5.5f}, true},    // up the open left column
        {{1.5f, 1.5f}, {2.5f, 2.5f}, false},   // through the corner between the blocks
        {{0.5f, 3.5f}, {3.5f, 0.5f}, false},   // crossing both blocks
        {{0.5f, 5.5f}, {5.5f, 0.5f}, true},    // diagonal past them
        {{3.5f, 0.5f}, {3.5f, 5.5f}, true},    // beside a block, not in it
        {{0.5f, 0.5f}, {2.5f, 1.5f}, false},   // ends on a block
        {{-0.5f, 0.5f}, {1.5f, 0.5f}, false},  // starts off the grid
        {{0.6f, 0.2f}, {5.1f, 3.9f}, false},   // shallow line through (2, 1)
        {{3.2f, 0.2f}, {5.9f, 5.8f}, true},    // steep line right of everything
    };
    for (const Sight& c : cases) {
        EXPECT_EQ(graph.HasLineOfSight(c.a, c.b), c.clear)
            << "(" << c.a.x << ", " << c.a.y << ") to (" << c.b.x << ", " << c.b.y << ")";
        EXPECT_EQ(graph.HasLineOfSight(c.b, c.a), c.clear) << "the same segment backwards";
    }
}

TEST(GridGraphTest, NearestWalkableIsNearestToThePointItself) {
    GridGraph graph(GridSettings{{2.5f, 2.5f}, 5, 5, 1, 0});
    const Rect block{1, 1, 3, 3};  // nodes 1..3 both ways
    graph.Scan(std::span(&block, 1));
    // The middle of the block is equally far from all four sides, so only the existence of an
    // answer is checked, not which node wins.
    EXPECT_EQ(graph.NearestWalkable({2.5f, 2.5f}).has_value(), true);
    // The point lies in blocked node (2, 1), 0.2 above the open bottom row, so node (2, 0) wins.
    EXPECT_EQ(graph.NearestWalkable({2.5f, 1.2f}), (GridNode{2, 0})) << "closest side is below";
    EXPECT_EQ(graph.NearestWalkable({3.8f, 2.5f}), (GridNode{4, 2})) << "closest side is right";
    EXPECT_EQ(graph.NearestWalkable({0.5f, 0.5f}), (GridNode{0, 0})) << "walkable: itself";

    const Rect all{0, 0, 5, 5};
    graph.Scan(std::span(&all, 1));
    EXPECT_EQ(graph.NearestWalkable({2.5f, 2.5f}), std::nullopt);
}

}  // namespace
}  // namespace engine
