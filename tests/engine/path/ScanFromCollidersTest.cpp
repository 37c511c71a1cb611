/*
 * Checks that the walkable grid follows the colliders in the scene. Boxes are placed as game
 * objects, the finder scans them, and sample points beside and inside the boxes show which ones
 * counted. The last test makes no scan of its own and relies on the frame loop to do it before
 * requests are answered.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Layers.h"
#include "engine/path/PathFinder.h"

namespace engine {
namespace {

class ScanFromCollidersTest : public ::testing::Test {
  protected:
    ScanFromCollidersTest() {
        finder = GameObject::Create("AStar")->AddComponent<PathFinder>(
            GridSettings{{0, 0}, 10, 6, 0.5f, 0});
    }

    // A box of `size` centred at `at`.
    BoxCollider2D* Box(const std::string& name, Vec2 at, Vec2 size, int layer) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(layer);
        o->transform().SetPosition({at.x, at.y, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }

    bool Walkable(Vec2 world) const { return finder->Graph().IsWalkableAt(world); }

    // Members are built before the constructor body runs, so the engine exists by the time the
    // first object is created.
    Engine engine;
    PathFinder* finder = nullptr;
};

TEST_F(ScanFromCollidersTest, OnlyActiveObstacleCollidersBlock) {
    BoxCollider2D* wall = Box("wall", {0, 0}, {1, 4}, Layers::kObstacle);
    Box("coin", {3, 0}, {1, 1}, Layers::kDefault);
    Box("hidden", {-3, 0}, {1, 1}, Layers::kObstacle)->gameObject().SetActive(false);
    Box("switchedOff", {3, 2}, {1, 1}, Layers::kObstacle)->SetEnabled(false);
    // Scale and offset count: this one covers x from 1 to 2 around y = -2.5.
    BoxCollider2D* scaled = Box("scaled", {1, -2.5f}, {0.5f, 0.5f}, Layers::kObstacle);
    // The scale applies to the offset too: the centre is 1 + 0.25 * 2 = 1.5 and the width 0.5 * 2
    // = 1, hence x from 1 to 2.
    scaled->offset = {0.25f, 0};
    scaled->gameObject().transform().SetLocalScale({2, 1, 1});

    finder->ScanFromColliders();
    // The wall ends at y = 2, so this point and the next lie in the rows just below and just above
    // its top.
    EXPECT_FALSE(Walkable({0.2f, 1.8f}));
    EXPECT_TRUE(Walkable({0.2f, 2.2f})) << "above the wall";
    EXPECT_TRUE(Walkable({3, 0})) << "a collider off the obstacle layer";
    EXPECT_TRUE(Walkable({-3, 0})) << "an inactive object";
    EXPECT_TRUE(Walkable({3, 2})) << "a disabled collider";
    EXPECT_FALSE(Walkable({1.7f, -2.5f}));
    EXPECT_TRUE(Walkable({0.8f, -2.5f}));

    wall->SetEnabled(false);  // a facility put away
    // Scanning again must also free nodes whose collider no longer counts.
    finder->ScanFromColliders();
    EXPECT_TRUE(Walkable({0.2f, 1.8f}));
}

TEST_F(ScanFromCollidersTest, FirstFrameAnswersSeeTheScannedFloor) {
    Box("wall", {0, -0.5f}, {1, 5}, Layers::kObstacle);  // a gap above y = 2
    std::vector<Vec2> waypoints;
    finder->RequestPath({-3, 0}, {3, 0}, [&](const PathResult& r) { waypoints = r.waypoints; });
    engine.Step(1.0 / 60);
    // Two waypoints would be a straight line through the wall, meaning the request was answered on
    // an unscanned grid.
    ASSERT_GT(waypoints.size(), 2u) << "goes round the wall instead of through it";
    for (const Vec2 w : waypoints) {
        EXPECT_TRUE(Walkable(w)) << "(" << w.x << ", " << w.y << ")";
    }
}

}  // namespace
}  // namespace engine
