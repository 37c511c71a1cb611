/*
 * Builds the hospital floor prefab with each facility group from the config at its last level,
 * then checks the layout against the path finder's graph and the colliders. SetUp writes the
 * levels, instantiates the prefab, steps a few frames and then takes the finder. The cases look up
 * points by their path under the floor and compare positions, walkability and paths. A missing
 * object or finder fails here before a wrong route could be blamed on the layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FloorWorld.h"
#include "engine/assets/Prefab.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/path/PathFinder.h"
#include "game/config/DataManager.h"
#include "game/floor/AdornControlBase.h"
#include "game/floor/GameManager.h"
#include "game/save/BeanManager.h"

using floortest::FloorWorld;

namespace {

// The placed floor with every facility group owned at its last level: the spots patients and
// staff walk to must stay reachable and no path may cross a facility or a wall.
class HospitalFloorTest : public ::testing::Test {
  protected:
    // The statuses are written before the prefab is instantiated, so whatever a facility reads on
    // creation is already there. Status counts from 0: a group with 4 levels is set to 3. The
    // closing ASSERT is fatal, and a fatal failure in SetUp keeps the test body from running with
    // a null finder.
    void SetUp() override {
        world.MakeCamera();
        for (const auto& [key, levels] : DataManager::Instance().Adorns())
            BeanManager::Instance().SetAdornStatus(levels.front().Group,
                                                   static_cast<int>(levels.size()) - 1);
        floor = engine::Instantiate("Prefabs/HospitalFloor");
        world.StepFrames(5);
        finder = engine::PathFinder::Instance();
        ASSERT_NE(finder, nullptr);
    }

    // A missing path is recorded as a failure but the test goes on with the origin, because a
    // fatal ASSERT can't be used in a function that returns a value.
    engine::Vec2 At(const std::string& path) const {
        engine::GameObject* object = floor->FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? object->transform().position().xy() : engine::Vec2{};
    }
    // Takes a snapshot of the world boxes of the active colliders marked as obstacles; triggers
    // and other colliders that are not obstacles are left out.
    std::vector<engine::Rect> Obstacles() const {
        std::vector<engine::Rect> boxes;
        engine::BoxCollider2D::ForEachActive([&boxes](engine::BoxCollider2D& c) {
            if (c.IsObstacle())
                boxes.push_back(c.WorldBounds());
        });
        return boxes;
    }

    FloorWorld world;
    engine::GameObject* floor = nullptr;
    engine::PathFinder* finder = nullptr;
};

TEST_F(HospitalFloorTest, EveryFacilityGroupIsPlacedOnce) {
    std::vector<int> placed;
    for (AdornControlBase* adorn : floor->GetComponentsInChildren<AdornControlBase>(true))
        placed.push_back(adorn->adornGroupID);
    for (const auto& [key, levels] : DataManager::Instance().Adorns()) {
        const int group = levels.front().Group;
        EXPECT_EQ(std::count(placed.begin(), placed.end(), group), 1) << "group " << group;
    }
    // Together with the counts above this rules out strays: a facility with a group the config
    // doesn't know leaves each count at 1 but makes the total one too large.
    EXPECT_EQ(placed.size(), DataManager::Instance().Adorns().Size());
    for (AdornControlBase* adorn : floor->GetComponentsInChildren<AdornControlBase>(true))
        EXPECT_TRUE(adorn->GetUnlockStatus()) << adorn->name();
}

TEST_F(HospitalFloorTest, SpotsAreReachableFromTheEntranceAroundEveryObstacle) {
    const std::vector<std::string> spots = {
        "points/LeavePos",          "points/guestQueue",         "points/guestQueueBaoKan",
        "points/guestQueueHuaYan",  "points/guestQueueDaoYiTai", "Adorns/adorn_100/idlePos",
        "Adorns/adorn_200/idlePos", "Adorns/adorn_300/idlePos",  "Adorns/adorn_400/idlePos",
    };
    const engine::Vec2 entrance = At("points/enterPos");
    const std::vector<engine::Rect> obstacles = Obstacles();
    // Guards the sampling below, which would pass without checking anything if no obstacle had
    // been collected.
    ASSERT_GT(obstacles.size(), 20u);
    for (const std::string& spot : spots) {
        const engine::Vec2 to = At(spot);
        EXPECT_TRUE(finder->Graph().IsWalkableAt(to)) << spot << " stands in a blocked spot";
        const engine::PathResult path = finder->FindPath(entrance, to);
        // Fatal on purpose: back() on an empty waypoint list is undefined, so the test ends at the
        // first spot without a path.
        ASSERT_FALSE(path.error) << spot << ": " << path.errorText;
        ASSERT_FALSE(path.waypoints.empty());
        // A path that merely ends near the spot is not enough; the last waypoint has to be within
        // 0.01 units of it.
        EXPECT_LT(engine::Vec2::Distance(path.waypoints.back(), to), 0.01f) << spot;
        // Sample every leg: no point of the walk lies inside an obstacle's box.
        for (size_t i = 1; i < path.waypoints.size(); ++i) {
            const engine::Vec2 a = path.waypoints[i - 1];
            const engine::Vec2 b = path.waypoints[i];
            // Takes 21 points per leg, both ends included, so a leg of 2 units is probed every 0.1
            // units. The cast keeps s / 20 from being an integer division.
            for (int s = 0; s <= 20; ++s) {
                const engine::Vec2 p = engine::Vec2::Lerp(a, b, static_cast<float>(s) / 20);
                for (const engine::Rect& box : obstacles)
                    EXPECT_FALSE(box.Contains(p))
                        << spot << " crosses an obstacle at " << p.x << "," << p.y;
            }
        }
    }
}

// Each queue is a straight line from its head, and slot i stands i * space along the direction.
// For guestQueue the five slots lie 0, 1.15, 2.3, 3.45 and 4.6 units below the head, so moving the
// head or a nearby facility can block the tail while the head stays free.
TEST_F(HospitalFloorTest, QueueSlotsAreOnTheWalkableFloor) {
    struct Line {
        const char* path;
        engine::Vec2 direction;
        int slots;
        float space;
    };
    for (const Line& line : {Line{"points/guestQueue", {0, -1}, 5, 1.15f},
                             Line{"points/guestQueueBaoKan", {-1, 0}, 3, 0.85f},
                             Line{"points/guestQueueHuaYan", {0, 1}, 3, 0.8f},
                             Line{"points/guestQueueDaoYiTai", {1, 0}, 2, 0.9f}}) {
        const engine::Vec2 head = At(line.path);
        for (int i = 0; i < line.slots; ++i) {
            const engine::Vec2 slot = head + line.direction * (line.space * static_cast<float>(i));
            EXPECT_TRUE(finder->Graph().IsWalkableAt(slot)) << line.path << " slot " << i;
        }
    }
}

TEST_F(HospitalFloorTest, TheWallKeepsTheHallAndThePharmacyApart) {
    // Both points are at height 0, one on each side of the wall. The message is evaluated only
    // when the expectation fails, so back() is read only if a path was reported.
    const engine::PathResult path = finder->FindPath({4.5f, 0}, {7, 0});
    EXPECT_TRUE(path.error) << "nobody walks through the wall, ending at "
                            << path.waypoints.back().x;
}

}  // namespace
