/*
 * Walks characters through a small world to check routing, pausing, retargeting and speed. A
 * destination set on AbstractCharacter becomes a path request; the answer comes after that frame's
 * updates, and PathAgent then moves the walker frame by frame until the arrival callback runs.
 * Facilities block the way only when BeanManager marks them as owned, and the path finder has to
 * rescan before a route takes that into account.
 */
#include <gtest/gtest.h>

#include "FloorWorld.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "game/floor/AbstractCharacter.h"
#include "game/floor/AdornControlBase.h"
#include "game/floor/GameManager.h"
#include "game/save/BeanManager.h"

using floortest::FloorWorld;

namespace {

constexpr int kVending = 800;

// Agent and figure are added before the character, so both are there when it arrives. At 2 units
// per second the usual 6 unit walk takes about 3 s.
AbstractCharacter* MakeWalker(engine::Vec3 at) {
    engine::GameObject* object = engine::GameObject::Create("walker");
    object->transform().SetPosition(at);
    auto* agent = object->AddComponent<PathAgent>();
    agent->speed = 2;
    engine::GameObject* look = engine::GameObject::Create("figure", object);
    auto* anim = look->AddComponent<engine::SkeletonAnimation>();
    anim->skeletonPath = "Skeletons/Staff/hushi";
    anim->animationName = "daiji";
    anim->Initialize();
    look->AddComponent<SkeletalFigure>();
    return object->AddComponent<AbstractCharacter>();
}

// A vending machine at the origin whose 2 x 1 obstacle blocks the straight way.
AdornControlBase* MakeVending() {
    engine::GameObject* object = engine::GameObject::Create("adorn_800");
    FloorWorld::AddObstacle(*object, {2, 1});
    auto* adorn = object->AddComponent<AdornControlBase>();
    adorn->adornGroupID = kVending;
    return adorn;
}

// What one crossing showed, gathered frame by frame and judged by the tests afterwards.
struct Walk {
    int arrivals = 0;
    bool enteredObstacle = false;
    int reversals = 0;  // frames whose step points back against the previous one
    engine::Vec2 end;
};

// The line from (-3, 0) to (3, 0) runs through the middle of the machine, so a walker must either
// go round it or enter it. Ownership is the one difference between the two tests that use this.
Walk WalkAcross(FloorWorld& world, bool owned) {
    world.MakeCamera();
    world.MakePathFinder({0, 0}, 12, 6);
    world.engine();  // the scene is the engine's active one
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    MakeVending();
    // Marked before the first frame, so the facility starts as owned and the first rescan already
    // sees its obstacle.
    if (owned)
        BeanManager::Instance().SetAdornStatus(kVending, 0);
    // Five frames are about 0.083 s, past the rescan; a path asked for earlier could be planned
    // without the obstacle.
    world.StepFrames(5);  // start, and the first rescan 0.05 s later
    AbstractCharacter* walker = MakeWalker({-3, 0, 0});
    Walk walk;
    walker->SetDestination({3, 0}, [&walk] { ++walk.arrivals; });
    engine::Vec2 lastStep;
    // 600 frames are 10 s, which leaves plenty for a detour and shows whether the callback runs
    // again after arrival.
    for (int frame = 0; frame < 600; ++frame) {
        const engine::Vec2 before = walker->transform().position().xy();
        world.Step();
        const engine::Vec2 after = walker->transform().position().xy();
        // The inside of the 2 x 1 obstacle around the origin; touching its edge does not count.
        if (std::abs(after.x) < 1 && std::abs(after.y) < 0.5f)
            walk.enteredObstacle = true;
        const engine::Vec2 step = after - before;
        // Frames without movement are passed over, so lastStep keeps the last real step and
        // standing still is not taken for a turn.
        if (step.Length() > 1e-5f) {
            // For unit vectors a dot product below -0.5 means a turn of more than 120 degrees,
            // well beyond an ordinary corner.
            if (engine::Vec2::Dot(step.Normalized(), lastStep.Normalized()) < -0.5f)
                ++walk.reversals;
            lastStep = step;
        }
    }
    walk.end = walker->transform().position().xy();
    return walk;
}

TEST(AbstractCharacter, WalksAroundAnOwnedFacility) {
    FloorWorld world;
    const Walk walk = WalkAcross(world, true);
    EXPECT_FALSE(walk.enteredObstacle);
    EXPECT_EQ(walk.arrivals, 1);
    EXPECT_EQ(walk.reversals, 0) << "no jitter at the waypoints";
    EXPECT_LT(engine::Vec2::Distance(walk.end, {3, 0}), 0.1f);
}

TEST(AbstractCharacter, WalksStraightThroughAFacilityNotOwned) {
    FloorWorld world;
    const Walk walk = WalkAcross(world, false);
    EXPECT_TRUE(walk.enteredObstacle) << "an unowned facility is no obstacle";
    EXPECT_EQ(walk.arrivals, 1);
}

TEST(AbstractCharacter, StandPausesAndCarryOnResumesTheSamePath) {
    FloorWorld world;
    world.MakePathFinder({0, 0}, 12, 6);
    AbstractCharacter* walker = MakeWalker({-3, 0, 0});
    auto* anim = walker->gameObject().GetComponentInChildren<engine::SkeletonAnimation>();
    int arrivals = 0;
    walker->SetDestination({3, 0}, [&arrivals] { ++arrivals; });
    // Enough frames for the path to arrive and the walk animation to begin.
    world.StepFrames(10);
    EXPECT_EQ(anim->CurrentName(), "zoulu");
    walker->Stand();
    // The position is taken two frames after Stand and must then stay exactly the same for 30
    // more.
    world.StepFrames(2);
    const engine::Vec3 stopped = walker->transform().position();
    world.StepFrames(30);
    EXPECT_EQ(walker->transform().position(), stopped);
    EXPECT_EQ(anim->CurrentName(), "daiji");
    walker->CarryOn();
    // The full 6 units need 3 s and some are already behind, so 4 s is enough. The callback given
    // before the pause must still run, once.
    world.StepSeconds(4);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(anim->CurrentName(), "daiji");
}

TEST(AbstractCharacter, NewDestinationReplacesTheCallbackAndAnErrorKeepsThePath) {
    FloorWorld world;
    world.MakePathFinder({0, 0}, 12, 6);
    AbstractCharacter* walker = MakeWalker({-3, 0, 0});
    std::vector<std::string> arrived;
    walker->SetDestination({3, 0}, [&arrived] { arrived.push_back("first"); });
    world.StepFrames(10);
    // Asked for in mid-walk: the first callback is dropped for good, not called early or late.
    walker->SetDestination({-3, 2}, [&arrived] { arrived.push_back("second"); });
    engine::PathResult failed;
    failed.error = true;
    // Handed to the agent before the answer to the second request has come, so the error must
    // cancel neither that request nor its callback.
    walker->navAgent->OnPathComplete(failed);  // an error: the walk goes on as it was
    world.StepSeconds(6);
    EXPECT_EQ(arrived, (std::vector<std::string>{"second"}));
    EXPECT_LT(engine::Vec2::Distance(walker->transform().position().xy(), {-3, 2}), 0.1f);
}

TEST(PathAgent, ANewPathAskedForWhileWalkingGoesOnWithoutAStepBack) {
    FloorWorld world;
    world.MakePathFinder({0, 0}, 12, 6);
    AbstractCharacter* walker = MakeWalker({-4, 0, 0});
    walker->SetDestination({0, 0}, nullptr);
    world.StepFrames(20);
    int backSteps = 0;
    // Five rounds of 15 frames are 1.25 s, or 2.5 units at full speed, so the walker is still
    // short of x = 4 and its x should keep rising. The target's y switches between 0 and 0.5 to
    // make the paths differ.
    for (int retarget = 0; retarget < 5; ++retarget) {
        // The answer comes after this frame's updates, from where the walker stood when asking.
        walker->SetDestination({4, static_cast<float>(retarget % 2) * 0.5f}, nullptr);
        for (int i = 0; i < 15; ++i) {
            const float before = walker->transform().position().x;
            world.Step();
            if (walker->transform().position().x < before - 1e-5f)
                ++backSteps;
            // Checked beside the position, since the agent may want to go back for a frame without
            // the walker visibly moving back.
            if (walker->navAgent->desiredVelocity.x < 0)
                ++backSteps;
        }
    }
    EXPECT_EQ(backSteps, 0);
}

TEST(PathAgent, SpeedIsUnitsPerSecondAndOverrides) {
    FloorWorld world;
    world.MakePathFinder({0, 0}, 12, 6);
    AbstractCharacter* walker = MakeWalker({-3, 0, 0});
    // The value takes the place of the agent's speed of 2 and does not scale it: 0.7 units per
    // second for 2 s is 1.4, where scaling would give 2.8.
    walker->SetWalkSpeedMultiple(0.7f);
    walker->SetDestination({3, 0}, nullptr);
    // Measuring starts after this frame, so the wait for the path is not part of the 2 s.
    world.Step();  // the path arrives after this frame's updates
    const float x0 = walker->transform().position().x;
    world.StepSeconds(2);
    EXPECT_NEAR(walker->transform().position().x - x0, 1.4f, 0.05f);
}

}  // namespace
