/*
 * Feeds medicine orders straight into the game's waiting list and follows them through the
 * machines to the desks. An order waits in workingDrugActions until an owned idle machine takes
 * it, is worked on for its making time, and then appears as the glass on its desk. The cases cover
 * order of service, how orders are shared between machines, waiting without a machine, a making
 * time of zero and the visuals of the work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuestTestSupport.h"
#include "engine/core/Time.h"

using guesttest::Clinic;

namespace {

// Machines fed by hand with orders for desks that nobody sits at: a finished order shows up
// as its desk's medicine (the icon of the ordered illness).
class WorkbenchControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clinic.Build();
        GuideManager::guideIndex = 0;
        // Gives groups 100, 200 and 300 at x -3, -1 and 1. The desks are built with guideIndex at
        // 0, and it is raised to 100 before any test body runs.
        for (int i = 0; i < 3; ++i)
            desks.push_back(clinic.AddDesk(100 * (i + 1), -3.0f + 2.0f * static_cast<float>(i)));
        GuideManager::guideIndex = 100;
    }
    // The desk is an index into desks, not a group id; the illness group decides which icon the
    // desk will show.
    void Order(int desk, int illnessGroup, float makeTime) {
        clinic.game->AddWorkingDrug(IllnessBean{illnessGroup, 1}, desks[static_cast<size_t>(desk)],
                                    makeTime);
    }
    bool Delivered(int desk) const {
        return desks[static_cast<size_t>(desk)]->glass->gameObject().activeSelf();
    }
    size_t Waiting() const { return clinic.game->workingDrugActions.size(); }

    floortest::FloorWorld world;
    // Built from world, so it has to stay declared after it: members are initialised in
    // declaration order.
    Clinic clinic{world};
    std::vector<AdornZTControl*> desks;
};

TEST_F(WorkbenchControlTest, OrdersOnOneMachineAreMadeInArrivalOrder) {
    WorkbenchControl* machine = clinic.AddMachine(2000, 0);
    world.StepFrames(1);
    Order(0, 100, 1);
    Order(1, 200, 1);
    Order(2, 300, 1);
    std::vector<uint64_t> deliveredAt(3, 0);
    std::vector<uint64_t> startedAt;
    bool wasWorking = false;
    clinic.StepUntil(
        [&] {
            // Records the frame on which the machine goes from idle to working. This relies on
            // seeing it idle between two orders, which the one-frame gap checked below provides.
            if (machine->IsWorking() && !wasWorking)
                startedAt.push_back(engine::Time::frameCount());
            wasWorking = machine->IsWorking();
            for (int i = 0; i < 3; ++i) {
                // Zero stands for not delivered yet, so only the first frame with the glass
                // showing is kept.
                if (deliveredAt[static_cast<size_t>(i)] == 0 && Delivered(i))
                    deliveredAt[static_cast<size_t>(i)] = engine::Time::frameCount();
            }
            return deliveredAt[2] != 0;
        },
        5);
    // Fatal, because the loop below indexes startedAt up to 2.
    ASSERT_EQ(startedAt.size(), 3u);
    EXPECT_LT(deliveredAt[0], deliveredAt[1]);
    EXPECT_LT(deliveredAt[1], deliveredAt[2]);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(desks[i]->drugIcon->sprite, "Textures/Catalogue/Illness/bz_" + std::to_string(i));
        // Made for a second; the next starts in the frame after the previous one finished.
        EXPECT_NEAR(static_cast<double>(deliveredAt[i] - startedAt[i]), 60, 2) << i;
        // If the first order starts at frame 100 and is delivered at 160, the second has to start
        // at exactly 161.
        if (i > 0) {
            EXPECT_EQ(startedAt[i], deliveredAt[i - 1] + 1) << i;
        }
    }
}

TEST_F(WorkbenchControlTest, TwoIdleMachinesTakeTwoOrdersInTwoFrames) {
    WorkbenchControl* first = clinic.AddMachine(2000, 0);
    WorkbenchControl* second = clinic.AddMachine(2100, 3);
    world.StepFrames(1);
    Order(0, 100, 5);
    Order(1, 200, 5);
    // Only one order is handed out per frame, even with both machines idle. The making time of 5
    // keeps the first machine busy, so the second order must go to the other one.
    world.StepFrames(1);
    EXPECT_TRUE(first->IsWorking());
    EXPECT_FALSE(second->IsWorking());
    EXPECT_EQ(Waiting(), 1u);
    world.StepFrames(1);
    EXPECT_TRUE(second->IsWorking());
    EXPECT_EQ(Waiting(), 0u);
}

TEST_F(WorkbenchControlTest, WithoutAnOwnedMachineOrdersWaitAndTheOldestGoesFirst) {
    WorkbenchControl* notOwned = clinic.AddMachine(2100, 3, /*owned=*/false);
    world.StepFrames(1);
    Order(0, 100, 1);
    Order(1, 200, 1);
    // Three times the making time: a machine that isn't owned would have had ample chance to take
    // an order.
    world.StepSeconds(3);
    EXPECT_FALSE(notOwned->IsWorking());
    EXPECT_EQ(Waiting(), 2u);
    WorkbenchControl* bought = clinic.AddMachine(2000, 0);
    world.StepFrames(2);
    EXPECT_TRUE(bought->IsWorking());
    EXPECT_EQ(Waiting(), 1u);
    // Just past the first order's second, so the second order can have been started but not
    // finished.
    world.StepSeconds(1.1);
    EXPECT_TRUE(Delivered(0));
    EXPECT_FALSE(Delivered(1));
    EXPECT_FALSE(notOwned->IsWorking());
}

// A making time of 0 finishes at the end of the frame it started; the glass flies off and the
// cover is full again.
TEST_F(WorkbenchControlTest, AZeroMakingTimeFinishesInItsFrame) {
    WorkbenchControl* machine = clinic.AddMachine(2000, 0);
    world.StepFrames(1);
    Order(0, 100, 0);
    world.StepFrames(1);
    EXPECT_FALSE(machine->IsWorking());
    EXPECT_TRUE(Delivered(0));
    EXPECT_TRUE(machine->fly_glass->activeSelf());
    EXPECT_FALSE(machine->drugGlass->activeSelf());
    // The full cover size; the shrinking test below measures its progress against the same
    // numbers.
    EXPECT_EQ(machine->sprite_glassShadow->size, (engine::Vec2{0.52f, 0.68f}));
    EXPECT_EQ(machine->skeleton->CurrentName(), "daiji1");
    world.StepSeconds(0.9);
    EXPECT_FALSE(machine->fly_glass->activeSelf()) << "arrived and hidden";
}

TEST_F(WorkbenchControlTest, TheCoverShrinksAsTheWorkAdvances) {
    WorkbenchControl* machine = clinic.AddMachine(2000, 0);
    world.StepFrames(1);
    Order(0, 100, 2);
    world.StepFrames(1);
    EXPECT_EQ(machine->skeleton->CurrentName(), "shengchan1");
    EXPECT_TRUE(machine->drugGlass->activeSelf());
    world.StepSeconds(1);
    const engine::SpriteRenderer& cover = *machine->sprite_glassShadow;
    // Halfway through a 2 second order the cover should be half of 0.68, so 0.34 high. The
    // tolerance allows for a few frames of offset, and the width must not change.
    EXPECT_NEAR(cover.size.y, 0.68f * 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(cover.size.x, 0.52f);
    EXPECT_EQ(machine->sprite_glass->sprite, "Textures/Catalogue/Yao/yao_0");
    // Copied out as numbers because cover is a live reference whose bounds change with the next
    // steps.
    const float halfwayBottom = cover.bounds().y;
    const float halfwayTop = cover.bounds().y + cover.bounds().height;
    // At 2.1 seconds the order is done and the cover is full again. Its top has risen by about
    // 0.34 while the bottom stayed put, which shows that the lower edge is the fixed one.
    world.StepSeconds(1.1);
    EXPECT_NEAR(cover.bounds().y, halfwayBottom, 1e-4f) << "shrinks from the top";
    EXPECT_GT(cover.bounds().y + cover.bounds().height, halfwayTop + 0.3f);
}

}  // namespace
