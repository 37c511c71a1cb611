/*
 * Plays the floor as a whole and checks that patients keep moving, pay and leave. SetUp prepares
 * settings and save data, then loads the scene; the test loop either taps something or steps one
 * frame, and samples positions, facing and activity on the way. The counters gathered in the
 * fixture are judged after the loop, together with the totals in RunState and the player's silver.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FloorWorld.h"
#include "engine/core/SceneManager.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/config/DataManager.h"
#include "game/economy/CoinThrower.h"
#include "game/economy/DropCoin.h"
#include "game/floor/AdornZTControl.h"
#include "game/floor/GameManager.h"
#include "game/floor/GuestBubbleControl.h"
#include "game/floor/GuestControl.h"
#include "game/floor/GuestManager.h"
#include "game/floor/GuestQueue.h"
#include "game/floor/WorkbenchControl.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"

namespace {

// Readable names for failure messages. The final "?" is reached only by a value outside the listed
// ones.
const char* ActivityName(GuestControl::Activity a) {
    switch (a) {
        case GuestControl::Activity::Queued:
            return "queued";
        case GuestControl::Activity::GoingToDesk:
            return "going to a desk";
        case GuestControl::Activity::AtDesk:
            return "at a desk";
        case GuestControl::Activity::Paying:
            return "paying";
        case GuestControl::Activity::AtStand:
            return "at a stand";
        case GuestControl::Activity::Leaving:
            return "leaving";
        case GuestControl::Activity::Idle:
            return "idle";
    }
    return "?";
}

// The real hospital scene and tables, a player who owns the first desk and the first machine
// and taps every coin through the input pipeline for five minutes of game time.
class FloorIntegrationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A copy is changed and handed back before the scene is loaded, so the scene starts with
        // the tutorial and the SDK switched off.
        GameSettings settings = DataManager::GameSettings();
        settings.isShowGuide = false;
        settings.isUseSdk = false;
        DataManager::UseGameSettings(settings);
        BeanManager& beans = BeanManager::Instance();
        beans.SetAdornStatus(100, 0);
        beans.SetAdornStatus(2000, 0);
        // The three stands and a bench in the way, so patients walk around owned furniture.
        for (int group : {900, 1300, 1400, 500})
            beans.SetAdornStatus(group, 0);
        // A returning player: every patient type has been introduced, so no window opens.
        for (const Customer& c : DataManager::Instance().Customers())
            beans.SetCustomerBeanProp(c.Group, [](CustomerBean& b) { b.attended = true; });
        // Read after the save has been prepared and before the scene runs, so the later difference
        // is what was gained on the floor.
        startAcorns = beans.GetPlayerSilver();
        engine::SceneManager::LoadScene("Game");
        world.StepFrames(2);
        ASSERT_TRUE(GuestManager::Instance) << "the scene has the patient controller";
        ASSERT_TRUE(CoinThrower::Instance);
        ASSERT_TRUE(GameManager::mCamera());
    }
    // Runs before the fixture's members are destroyed, so the scene goes down while the engine in
    // `world` still exists. The expel handlers are static and would outlast the scene, so they are
    // cleared by hand.
    void TearDown() override {
        engine::SceneManager::Shutdown();
        GuestManager::handleExpelGuest.Clear();
    }

    // Taps the collider's middle when nothing is drawn over it there; false otherwise.
    bool TapIfTopmost(engine::BoxCollider2D* box) {
        if (box == nullptr || !box->isActiveAndEnabled())
            return false;
        const engine::Vec2 centre = box->WorldBounds().Center();
        // The overlap query returns one collider for the point. If that is another one, the tap
        // would land on it instead, so this target is passed over until a later call.
        if (engine::Physics2D::OverlapPoint(centre) != box)
            return false;
        world.Tap(GameManager::mCamera()->WorldToScreenPoint({centre.x, centre.y, 0}).xy());
        return true;
    }
    // The player serves a bubble, or else collects a coin; false when there is nothing to tap.
    bool TapSomething() {
        // Makes one tap at most and returns straight after it. A tap steps two frames, during
        // which patients and coins can come and go, so neither loop may continue over its list
        // afterwards.
        for (GuestControl* g : GuestManager::Instance->Guests()) {
            GuestBubbleControl* bubble = g->bubbleControl.get();
            if (bubble != nullptr && bubble->IsShown() &&
                TapIfTopmost(bubble->GetComponent<engine::BoxCollider2D>())) {
                ++bubbleTaps;
                return true;
            }
        }
        for (const auto& ref : CoinThrower::Instance->coins) {
            DropCoin* coin = ref.get();
            if (coin != nullptr && !coin->isCollected &&
                TapIfTopmost(coin->GetComponent<engine::BoxCollider2D>())) {
                ++coinTaps;
                return true;
            }
        }
        return false;
    }

    // A patient's feet never stand inside an owned facility's obstacle box.
    void CheckNobodyInsideFurniture() {
        // Gathered anew for each check, and once for all patients. The counter grows by one for
        // each pair of patient and box in each check, so it measures how often it happened, not
        // how many patients were involved.
        std::vector<engine::Rect> boxes;
        engine::BoxCollider2D::ForEachActive([&boxes](engine::BoxCollider2D& box) {
            if (box.IsObstacle())
                boxes.push_back(box.WorldBounds());
        });
        for (GuestControl* g : GuestManager::Instance->Guests()) {
            const engine::Vec2 feet = g->transform().position().xy();
            for (const engine::Rect& r : boxes) {
                if (r.Contains(feet))
                    ++insideFurniture;
            }
        }
    }

    // A figure that turns and turns back within a few frames jitters.
    void CheckFacing(int frame) {
        for (GuestControl* g : GuestManager::Instance->Guests()) {
            // `first` is true when the patient is seen for the first time; then the facing is only
            // stored, as there is nothing to compare it with.
            const auto [it, first] = facing.try_emplace(g->GetInstanceID());
            Facing& f = it->second;
            const float now = g->Facing();
            if (!first && now != f.facing) {
                // A turn at frame 100 followed by one at 105 is 5 frames apart and counts as
                // jitter; one at 106 does not. The initial -1000 keeps a patient's first turn from
                // counting.
                if (frame - f.turnedAt < kSteadyFrames)
                    ++jitters;
                f.turnedAt = frame;
            }
            f.facing = now;
        }
    }

    static constexpr int kSteadyFrames = 6;
    struct Facing {
        int turnedAt = -1000;  // frame of the last turn
        float facing = 1;
    };
    // Keyed by instance id. Entries of patients who have left remain until the fixture is gone.
    std::map<uint64_t, Facing> facing;
    int jitters = 0;

    floortest::FloorWorld world;
    int64_t startAcorns = 0;
    int insideFurniture = 0;
    int bubbleTaps = 0;
    int coinTaps = 0;
};

TEST_F(FloorIntegrationTest, FiveMinutesOfPatientsPayTheTappingPlayer) {
    constexpr double kSeconds = 300;
    std::map<std::string, int> stuck;
    const int frames = static_cast<int>(kSeconds / floortest::kFrame);
    for (int frame = 0; frame < frames; ++frame) {
        // TapSomething is called only on each 20th frame. When it finds nothing to tap, the other
        // branch still steps, so each pass moves time forward.
        if (frame % 20 == 0 && TapSomething()) {
            // Keeps the counter equal to the frames really stepped: a tap at frame 40 moves it to
            // 41, and the loop goes on with 42. CheckFacing relies on this, as it measures
            // distances in frames.
            frame += 1;  // the tap took two frames
        } else {
            world.Step();
        }
        if (frame % 5 == 0)
            CheckNobodyInsideFurniture();
        CheckFacing(frame);
        if (frame % 60 == 0) {
            for (GuestControl* g : GuestManager::Instance->Guests()) {
                // A patient without an activity is recorded by name and place, so the failure
                // message can tell where it stopped.
                if (g->CurrentActivity() == GuestControl::Activity::Idle)
                    ++stuck[g->gameObject().name() + " at " +
                            std::to_string(g->transform().position().x) + "," +
                            std::to_string(g->transform().position().y)];
            }
        }
    }
    const GuestStats& patients = RunState::Instance().patients;
    // 300 s at one per 15 s would give about 20, so the bound leaves some room.
    EXPECT_GE(patients.spawned, 15) << "one every 15 s";
    EXPECT_GE(patients.treated, 8);
    EXPECT_GT(patients.left, 0);
    // The streamed part is evaluated only when the check fails, so begin() is not dereferenced on
    // an empty map. The same holds for front() on the errors at the end.
    EXPECT_TRUE(stuck.empty()) << stuck.size() << " patients stuck, e.g. " << stuck.begin()->first;
    EXPECT_EQ(insideFurniture, 0) << "patients walked through furniture";
    EXPECT_EQ(jitters, 0) << "figures turned back and forth";
    EXPECT_GT(bubbleTaps, 0);
    EXPECT_GT(coinTaps, 0);
    EXPECT_GT(RunState::Instance().coins.collected, 0);
    EXPECT_GT(BeanManager::Instance().GetPlayerSilver(), startAcorns) << "acorns gained";
    EXPECT_EQ(RunState::Instance().coins.acorns,
              BeanManager::Instance().GetPlayerSilver() - startAcorns);
    // Everyone created is still on the floor doing something, or gone.
    const int onFloor = static_cast<int>(GuestManager::Instance->Guests().size());
    // No patient may vanish uncounted: with 20 created and 14 gone, 6 have to be in the list.
    EXPECT_EQ(patients.spawned, onFloor + patients.left);
    for (GuestControl* g : GuestManager::Instance->Guests())
        EXPECT_NE(g->CurrentActivity(), GuestControl::Activity::Idle)
            << ActivityName(g->CurrentActivity());
    EXPECT_TRUE(world.errors.empty()) << world.errors.front();
}

}  // namespace
