/*
 * Tests the hospital's patient manager on its own schedule: when patients arrive, which desk they
 * get, when a new type is unlocked and introduced, and who goes when all are sent away. Each test
 * calls Open, then adds the desks it needs, since those are entered in the manager that Open
 * builds. The tutorial's guideIndex and isDoGuide act as switches for arrivals, introductions and
 * unlock checks, so most tests set them on purpose.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GuestTestSupport.h"
#include "game/floor/GuestBubbleControl.h"
#include "game/framework/GuideManager.h"
#include "game/run/RunState.h"

using guesttest::Clinic;
using guesttest::Json;

namespace {

class GuestManagerTest : public ::testing::Test {
  protected:
    // The interval must be set before Build creates the manager. Desks, machines and the nurse are
    // left to the test.
    void Open(const guesttest::Patch& customers, int spawnInterval = 15) {
        guesttest::UseTables({{"Customer", customers}});
        GameSettings settings = DataManager::GameSettings();
        settings.SpawnGuestInterval = spawnInterval;
        DataManager::UseGameSettings(settings);
        clinic.Build();
    }
    int Spawned() const { return RunState::Instance().patients.spawned; }

    floortest::FloorWorld world;
    Clinic clinic{world};
};

// With the waiting queue full nobody comes, and the next try is a whole interval later.
TEST_F(GuestManagerTest, AFullQueueSkipsAnArrivalButKeepsTheRhythm) {
    Open(guesttest::OnlyType100(-1, ""));
    // One place, so the first patient alone fills the line while no desk exists to take it.
    clinic.guests->guestQueue->Capacity = 1;
    // Tries fall at 0.5, 15.5 and 30.5 s. The steps add up to 0.6, 15.8, 30.2 and 30.8 s, so each
    // check lies close to one side of a try.
    world.StepSeconds(0.6);
    EXPECT_EQ(Spawned(), 1) << "first patient half a second after start";
    world.StepSeconds(15.2);  // 15.8 s: the second try found the queue full
    EXPECT_EQ(Spawned(), 1);
    clinic.guests->guestQueue->Clear();
    world.StepSeconds(14.4);  // 30.2 s
    EXPECT_EQ(Spawned(), 1) << "room alone brings nobody before the next try";
    world.StepSeconds(0.6);  // 30.8 s
    EXPECT_EQ(Spawned(), 2);
}

TEST_F(GuestManagerTest, NobodyComesByItselfBeforeTutorialStep32) {
    Open(guesttest::OnlyType100(-1, ""));
    GuideManager::guideIndex = 31;
    // 40 s would hold three tries at the usual interval of 15 s.
    world.StepSeconds(40);
    EXPECT_EQ(Spawned(), 0);
    clinic.guests->SpawnGuest();  // the tutorial sends its own
    EXPECT_EQ(Spawned(), 1);
    GuideManager::guideIndex = 32;
    // Two frames are far less than an interval, so the arrival cannot come from a timer started
    // only now.
    world.StepFrames(2);
    EXPECT_EQ(Spawned(), 2) << "comes at once when the step is reached";
}

// Desks are taken in list order, one patient a frame, and a desk not owned is never used.
TEST_F(GuestManagerTest, FreeDesksAreTakenInListOrderOneAFrame) {
    Open(guesttest::OnlyType100(-1, ""));
    GuideManager::guideIndex = 0;  // no arrivals of their own
    // Put first in the list on purpose: it has to be passed over, not merely come last.
    AdornZTControl* notOwned = clinic.AddDesk(300, -3, /*owned=*/false);
    AdornZTControl* first = clinic.AddDesk(100, -1);
    AdornZTControl* second = clinic.AddDesk(200, 1);
    world.StepFrames(2);
    // Three patients for two usable desks, so one must remain in the line.
    for (int i = 0; i < 3; ++i)
        clinic.guests->SpawnGuest();
    const std::vector<GuestControl*> patients = clinic.Patients();
    ASSERT_EQ(patients.size(), 3u);
    // The frames are stepped singly because the test is about what one frame does: the second desk
    // must still be free after the first.
    world.StepFrames(1);
    EXPECT_EQ(patients[0]->adornZT, first);
    EXPECT_TRUE(first->tableState);
    EXPECT_FALSE(second->tableState);
    world.StepFrames(1);
    EXPECT_EQ(patients[1]->adornZT, second);
    world.StepFrames(5);
    EXPECT_EQ(patients[2]->adornZT, nullptr);
    EXPECT_EQ(clinic.guests->guestQueue->QueueCount(), 1);
    EXPECT_FALSE(notOwned->tableState);
}

// The first patient of a type opens the introduction once; the flag is saved.
TEST_F(GuestManagerTest, TheFirstPatientOfATypeOpensItsWindowOnce) {
    Open([](Json& rows) {
        guesttest::OnlyType100(-1, "")(rows);
        // Has to follow OnlyType100, which locks every type but 100; -1 then opens type 101 from
        // the start.
        guesttest::ForGroup(rows, 101, [](Json& row) { row["UnlockPrestige"] = -1; });
    });
    GuideManager::guideIndex = 0;
    std::map<int, int> shown;
    // The window is replaced by a counter for each type. It refers to the local map, and the
    // clinic's destructor clears the hook after the test.
    GuestManager::showNewGuestWindow = [&shown](const Customer& c) { ++shown[c.Group]; };
    ASSERT_TRUE(BeanManager::Instance().GetCustomerUnlock(101));
    // The type of each patient is drawn at random, so 30 are sent to make sure type 101 is among
    // them.
    for (int i = 0; i < 30; ++i)
        clinic.guests->SpawnGuest();
    EXPECT_EQ(shown[101], 1);
    EXPECT_EQ(shown.count(100), 0u) << "the first type is there from the start, introduced";
    // Drops the state held in memory, so the flag read next has to come from the save.
    BeanManager::ResetForTests();
    EXPECT_TRUE(BeanManager::Instance().GetCustomerProp(
        101, [](const CustomerBean& b) { return b.attended; }));
}

// The tutorial lets only its highlight be tapped: a window opened under it could not be closed.
TEST_F(GuestManagerTest, DuringTheTutorialANewTypeWaitsToIntroduceItselfAfterIt) {
    Open([](Json& rows) {
        guesttest::OnlyType100(-1, "")(rows);
        guesttest::ForGroup(rows, 101, [](Json& row) { row["UnlockPrestige"] = -1; });
    });
    // Past step 32 but with a tutorial step running, so it is isDoGuide that holds the window
    // back.
    GuideManager::guideIndex = 33;
    GuideManager::isDoGuide = true;
    std::map<int, int> shown;
    GuestManager::showNewGuestWindow = [&shown](const Customer& c) { ++shown[c.Group]; };
    for (int i = 0; i < 30; ++i)
        clinic.guests->SpawnGuest();
    EXPECT_TRUE(shown.empty());
    // The flag must stay unset as well; if it were set now, the introduction would never be shown
    // later.
    EXPECT_FALSE(BeanManager::Instance().GetCustomerProp(
        101, [](const CustomerBean& b) { return b.attended; }));
    GuideManager::guideIndex = GuideManager::kFinished;
    GuideManager::isDoGuide = false;
    for (int i = 0; i < 30; ++i)
        clinic.guests->SpawnGuest();
    EXPECT_EQ(shown[101], 1);
}

TEST_F(GuestManagerTest, TypesUnlockWhenAllTheirConditionsHold) {
    Open([](Json& rows) {
        guesttest::OnlyType100(-1, "")(rows);
        // Only the prestige condition is a real one here, and 0 is met at once; -1 stands for no
        // condition.
        guesttest::ForGroup(rows, 102, [](Json& row) {
            row["UnlockPrestige"] = 0;
            row["UnlockHair"] = -1;
            row["UnlockAdorn"] = "-1";
        });
        // Two facility conditions parted by a bar: groups 1300 and 1000 must both have reached
        // level 0.
        guesttest::ForGroup(rows, 103, [](Json& row) {
            row["UnlockPrestige"] = -1;
            row["UnlockHair"] = -1;
            row["UnlockAdorn"] = "1300,0|1000,0";
        });
    });
    clinic.guests->guestTemplates = {"Prefabs/Guests/tuzi", "Prefabs/Guests/huli",
                                     "Prefabs/Guests/songshu"};
    BeanManager& beans = BeanManager::Instance();
    // 3.9 s and then 4.1 s bracket the first check.
    world.StepSeconds(3.9);
    EXPECT_FALSE(beans.GetCustomerUnlock(102));
    world.StepSeconds(0.2);
    EXPECT_TRUE(beans.GetCustomerUnlock(102)) << "first check 4 s after start";
    beans.SetAdornStatus(1300, 0);
    // Ten seconds leave room for a further check, as the last wait of this test proves by
    // unlocking the type.
    world.StepSeconds(10);
    EXPECT_FALSE(beans.GetCustomerUnlock(103)) << "one of two facility levels";
    beans.SetAdornStatus(1000, 0);
    GuideManager::isDoGuide = true;
    world.StepSeconds(10);
    EXPECT_FALSE(beans.GetCustomerUnlock(103)) << "no check while a tutorial step runs";
    GuideManager::isDoGuide = false;
    world.StepSeconds(10);
    EXPECT_TRUE(beans.GetCustomerUnlock(103));
}

// The troublemaker's effect: the queued walk out, the seated patient stays and is treated.
TEST_F(GuestManagerTest, AllGuestLeaveSendsTheQueueHomeAndKeepsTheSeated) {
    Open(guesttest::OnlyType100(-1, ""), /*spawnInterval=*/100000);
    AdornZTControl* desk = clinic.AddDesk(100, -1);
    clinic.AddMachine(2000, 0);
    // Just past the first arrival at 0.5 s; the long interval keeps any other from coming.
    world.StepSeconds(0.6);
    ASSERT_EQ(Spawned(), 1);
    // Three patients and one desk: one walks to the desk and two stay in the line.
    for (int i = 0; i < 2; ++i)
        clinic.guests->SpawnGuest();
    GuestControl* seated = clinic.Patients().front();
    ASSERT_TRUE(clinic.StepUntil([&] { return seated->isOnTable; }, 20));
    clinic.guests->AllGuestLeave();
    EXPECT_EQ(clinic.guests->guestQueue->QueueCount(), 0);
    // Those sent away remain in the list while they walk out, so all three are checked here.
    for (GuestControl* g : clinic.Patients())
        EXPECT_EQ(g->IsLeaving(), g != seated);
    // No nurse is set up in this test, so the bubble would otherwise wait.
    seated->bubbleControl->OnPointerClick();  // the player serves the bubble
    ASSERT_TRUE(clinic.StepUntil([] { return RunState::Instance().patients.treated == 1; }, 30));
    EXPECT_TRUE(clinic.StepUntil([&] { return !desk->tableState; }, 2));
    // The treated patient counts as well once it has gone, which makes three.
    EXPECT_TRUE(clinic.StepUntil([] { return RunState::Instance().patients.left == 3; }, 30));
}

}  // namespace
