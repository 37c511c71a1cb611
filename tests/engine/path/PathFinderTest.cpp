/*
 * Tests the whole way from two world points to a smoothed list of waypoints, both directly and
 * through queued requests. The direct tests draw floors as text, scan their obstacles into the
 * finder and check that the path keeps its end points, bends no more than allowed and stays off
 * blocked nodes. The queued tests fix the contract of the callbacks: nothing is answered before
 * ProcessRequests, each request is answered at most once, and cancelling works even from inside a
 * callback. The last test covers the shared instance pointer when two finders overlap.
 */
#include "engine/path/PathFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GridMap.h"

namespace engine {
namespace {

using testing::GridMap;
using testing::SegmentClear;

struct PathCase {
    const char* name;
    std::vector<std::string> map;
    // When set, the test returns early and maxWaypoints is not read.
    bool unreachable;
    size_t maxWaypoints;  // smoothing must get the path down to this many
};

// In NoCornerCutting the start is node (1, 1), the block (2, 1) and the goal (2, 2). The direct
// diagonal would clip the block, so the path goes up to 'v' at (1, 2) and then right, which makes
// three waypoints.
const PathCase kPathCases[] = {
    {"OpenFloorIsOneStraightLine",
     {"........",  //
      ".S....G.",  //
      "........"},
     false,
     2},
    {"AroundAWall",
     {"....#.....",  //
      "....#.....",  //
      ".S..#..G..",  //
      "....#.....",  //
      ".........."},
     false,
     4},
    {"NoCornerCutting",
     {"....",  //
      ".vG.",  //
      ".S#.",  //
      "...."},
     false,
     3},
    {"NoSqueezeBetweenDiagonalBlocks",
     {".....",  //
      ".#G..",  //
      ".S#..",  //
      "....."},
     false,
     5},
    {"ZigzagCorridorsKeepOnlyTheTurns",
     {"S.#.....#.",  //
      "..#..#..#.",  //
      "..#..#..#.",  //
      "..#..#..#.",  //
      ".....#...G"},
     false,
     8},
    {"BlockedGoalWalksToNearestNode",
     {".......##",  //
      ".S....gX#",  //
      ".......##"},
     false,
     2},
    {"BlockedStartLeavesByNearestNode",
     {"##......",  //
      "Ys....G.",  //
      "##......"},
     false,
     3},
    {"WalledInGoalIsAnError",
     {"........",  //
      "....###.",  //
      ".S..#G#.",  //
      "....###.",  //
      "........"},
     true,
     0},
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class PathCaseTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathCaseTest, FindsAClearSmoothPath) {
    const PathCase& c = GetParam();
    const GridMap map(c.map);
    PathFinder finder(map.settings);
    // The settings carry only the size of the floor, so without this scan the grid would know
    // nothing of the drawn obstacles.
    finder.Scan(map.obstacles);

    const PathResult result = finder.FindPath(map.Start(), map.Goal());

    if (c.unreachable) {
        EXPECT_TRUE(result.error);
        EXPECT_NE(result.errorText.find("no path from"), std::string::npos) << result.errorText;
        EXPECT_TRUE(result.waypoints.empty());
        return;
    }
    ASSERT_FALSE(result.error) << result.errorText;
    const std::vector<Vec2>& w = result.waypoints;
    // Fatal, because front(), back() and w[1] are read below.
    ASSERT_GE(w.size(), 2u);
    EXPECT_LE(w.size(), c.maxWaypoints);
    // Exact comparison works because node centres such as 1.5 have no rounding error in a float.
    EXPECT_EQ(w.front(), map.Start());
    // A blocked goal can't be reached, so the path must end at the node marked 'g'; without that
    // mark it ends at the goal itself.
    EXPECT_EQ(w.back(), map.Find('g').value_or(map.Goal()));
    size_t firstClear = 0;
    if (const auto resolved = map.Find('s')) {
        EXPECT_EQ(w[1], *resolved) << "a blocked start leaves by the nearest walkable node";
        firstClear = 1;  // the step off the obstacle necessarily crosses it
    }
    // Smoothing removes waypoints, so each remaining segment is sampled again to show that no
    // shortcut crosses an obstacle.
    for (size_t i = firstClear; i + 1 < w.size(); ++i) {
        EXPECT_TRUE(SegmentClear(finder.Graph(), w[i], w[i + 1]))
            << "segment " << i << " from (" << w[i].x << ", " << w[i].y << ") to (" << w[i + 1].x
            << ", " << w[i + 1].y << ") touches a blocked node";
    }
    if (const auto turn = map.Find('v')) {
        EXPECT_NE(std::find(w.begin(), w.end(), *turn), w.end()) << "path must turn at 'v'";
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, PathCaseTest, ::testing::ValuesIn(kPathCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PathFinderTest, ExactEndPointsAreKept) {
    PathFinder finder(GridSettings{{0, 0}, 10, 10, 0.5f, 0});
    // Both points fall in node (10, 10), since (0.1 + 5) / 0.5 = 10.2 and (0.2 + 5) / 0.5 = 10.4.
    // The answer must still be the two exact points and not one node centre.
    const PathResult sameNode = finder.FindPath({0.1f, 0.1f}, {0.2f, 0.15f});
    ASSERT_FALSE(sameNode.error);
    EXPECT_EQ(sameNode.waypoints, (std::vector<Vec2>{{0.1f, 0.1f}, {0.2f, 0.15f}}));

    // The grid reaches from -5 to 5 and the wall from -5 to 4, so two rows of nodes stay open
    // above it.
    const Rect wall{-0.5f, -5, 1, 9};  // leaves a gap at the top
    finder.Scan(std::span(&wall, 1));
    const PathResult around = finder.FindPath({-3.3f, 0.2f}, {2.7f, -1.1f});
    ASSERT_FALSE(around.error) << around.errorText;
    EXPECT_GT(around.waypoints.size(), 2u);
    EXPECT_EQ(around.waypoints.front(), (Vec2{-3.3f, 0.2f}));
    EXPECT_EQ(around.waypoints.back(), (Vec2{2.7f, -1.1f}));
    for (size_t i = 0; i + 1 < around.waypoints.size(); ++i) {
        EXPECT_TRUE(SegmentClear(finder.Graph(), around.waypoints[i], around.waypoints[i + 1]));
    }
}

TEST(PathFinderTest, FullyBlockedGridIsAnError) {
    PathFinder finder(GridSettings{{0, 0}, 4, 4, 1, 0});
    // Covers more than the grid, which spans -2 to 2. Neither end has a node to resolve to, which
    // is a different error from finding no route.
    const Rect everything{-3, -3, 6, 6};
    finder.Scan(std::span(&everything, 1));
    const PathResult result = finder.FindPath({0, 0}, {1, 1});
    EXPECT_TRUE(result.error);
    EXPECT_NE(result.errorText.find("no walkable node"), std::string::npos) << result.errorText;
}

TEST(PathFinderTest, RescanAfterAnObstacleIsRemovedFreesTheWay) {
    const GridMap map({"....#....",  //
                       ".S..#..G.",  //
                       "....#...."});
    PathFinder finder(map.settings);
    finder.Scan(map.obstacles);
    EXPECT_TRUE(finder.FindPath(map.Start(), map.Goal()).error);

    // An empty scan opens the whole grid, because each scan starts afresh instead of adding to the
    // last one.
    finder.Scan({});
    const PathResult open = finder.FindPath(map.Start(), map.Goal());
    ASSERT_FALSE(open.error) << open.errorText;
    EXPECT_EQ(open.waypoints, (std::vector<Vec2>{map.Start(), map.Goal()}));

    finder.Scan(map.obstacles);  // and a rescan with the wall back closes it again
    EXPECT_TRUE(finder.FindPath(map.Start(), map.Goal()).error);
}

TEST(PathFinderTest, ANodeBlockedAfterASearchTurnsTheNextOneAside) {
    const GridMap map({"....#....",  //
                       ".S..#..G.",  //
                       "........."});
    PathFinder finder(map.settings);
    finder.Scan(map.obstacles);
    ASSERT_FALSE(finder.FindPath(map.Start(), map.Goal()).error);  // under the wall
    // Changes the grid directly, without a scan. The next search must read the nodes as they are
    // now, so nothing remembered from the first search may answer it.
    for (int y = 0; y < finder.Graph().Height(); ++y)
        finder.Graph().SetWalkable({4, y}, false);  // and now no way past it
    EXPECT_TRUE(finder.FindPath(map.Start(), map.Goal()).error);
}

class AsyncPathTest : public ::testing::Test {
  protected:
    AsyncPathTest() : finder(map.settings) { finder.Scan(map.obstacles); }

    GridMap map{{"...#....",  //
                 ".S.#..G.",  //
                 "........"}};
    // Must stay declared after map: members are initialised in the order of declaration, and the
    // constructor reads map.settings.
    PathFinder finder;
};

TEST_F(AsyncPathTest, AnswerArrivesOnlyInProcessRequests) {
    std::vector<PathResult> answers;
    const PathRequestId id = finder.RequestPath(map.Start(), map.Goal(),
                                                [&](const PathResult& r) { answers.push_back(r); });
    // Zero is kept for "no request"; it is what a Seeker returns when nothing was queued.
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(finder.IsPending(id));
    EXPECT_TRUE(answers.empty());

    finder.ProcessRequests();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].error) << answers[0].errorText;
    EXPECT_EQ(answers[0].waypoints.back(), map.Goal());
    EXPECT_FALSE(finder.IsPending(id));

    finder.ProcessRequests();
    EXPECT_EQ(answers.size(), 1u) << "answered once only";
}

TEST_F(AsyncPathTest, ErrorsAreAnsweredThroughTheCallbackToo) {
    // Fills column 3 over all three rows. The scan replaces the drawn wall, which left the bottom
    // row open.
    const Rect wall{3, 0, 1, 3};
    finder.Scan(std::span(&wall, 1));
    std::vector<PathResult> answers;
    finder.RequestPath(map.Start(), map.Goal(), [&](const PathResult& r) { answers.push_back(r); });
    finder.ProcessRequests();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].error);
}

TEST_F(AsyncPathTest, CancelledRequestNeverCallsBack) {
    std::vector<std::string> calls;
    const PathRequestId a = finder.RequestPath(map.Start(), map.Goal(),
                                               [&](const PathResult&) { calls.push_back("a"); });
    const PathRequestId b = finder.RequestPath(map.Goal(), map.Start(),
                                               [&](const PathResult&) { calls.push_back("b"); });
    EXPECT_NE(a, b);
    EXPECT_TRUE(finder.CancelRequest(a));
    // The second cancel finds nothing pending and says so, and must not disturb the other request.
    EXPECT_FALSE(finder.CancelRequest(a));
    EXPECT_EQ(finder.PendingCount(), 1u);

    finder.ProcessRequests();
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    EXPECT_FALSE(finder.CancelRequest(b)) << "an answered request is no longer pending";
}

TEST_F(AsyncPathTest, CallbackMayCancelALaterRequestOfTheSameBatch) {
    std::vector<std::string> calls;
    // Captured by reference and filled in only after the first request is made. That works because
    // the callback can't run before ProcessRequests, when b already holds the id.
    PathRequestId b = 0;
    finder.RequestPath(map.Start(), map.Goal(), [&](const PathResult&) {
        calls.push_back("a");
        EXPECT_TRUE(finder.CancelRequest(b));
    });
    b = finder.RequestPath(map.Start(), map.Goal(),
                           [&](const PathResult&) { calls.push_back("b"); });
    // Both requests are in this batch when the first callback cancels the second, so the finder
    // has to check for cancellation just before each answer and not once at the start.
    finder.ProcessRequests();
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    EXPECT_EQ(finder.PendingCount(), 0u);
}

TEST_F(AsyncPathTest, RequestFromACallbackWaitsForTheNextFrame) {
    int answered = 0;
    finder.RequestPath(map.Start(), map.Goal(), [&](const PathResult&) {
        ++answered;
        finder.RequestPath(map.Goal(), map.Start(), [&](const PathResult&) { ++answered; });
        // The request made one line above is already queued here. If the nested call handled it,
        // answered would be 2 after the first outer call instead of 1.
        finder.ProcessRequests();  // a nested call must not answer it early
    });
    finder.ProcessRequests();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(finder.PendingCount(), 1u);
    finder.ProcessRequests();
    EXPECT_EQ(answered, 2);
}

TEST(PathFinderInstanceTest, SceneChangeLeavesTheNewFinderAsInstance) {
    // Holds only while no other finder is alive in the process, so tests must not leave one
    // behind.
    EXPECT_EQ(PathFinder::Instance(), nullptr);
    auto oldScene = std::make_unique<PathFinder>();
    auto newScene = std::make_unique<PathFinder>();
    EXPECT_EQ(PathFinder::Instance(), newScene.get());
    // A finder may clear the shared pointer only if it still points to itself. Clearing it
    // regardless would leave the new scene with no instance.
    oldScene.reset();  // the old scene goes away after the new one was built
    EXPECT_EQ(PathFinder::Instance(), newScene.get());
    newScene.reset();
    EXPECT_EQ(PathFinder::Instance(), nullptr);
}

}  // namespace
}  // namespace engine
