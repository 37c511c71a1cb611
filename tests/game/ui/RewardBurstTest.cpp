/*
 * Checks the burst of reward icons that CoinThrower sends towards the resource display: how the
 * icons are spread over frames, how they fly and fade, and when the counter is refreshed. The
 * fixture listens to the same refresh event as the HUD and stores the time of each one, so tests
 * can compare it with the moment the last icon was made. Game time moves on only when a test steps
 * the world, which makes counts per frame and waits in seconds repeatable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HudWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/CoinThrower.h"
#include "game/economy/IconFlyControl.h"

using uitest::HudWorld;

namespace {

class RewardBurstTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hud.Build();
        refreshes.clear();
        // Beside the HUD's own counter refresh, note every refresh with its time.
        HandleManager::UIResModifyHandle().Add([this](FlyResType type) {
            refreshes.push_back({type, engine::Time::time()});
        });
    }
    // Looks the icons up afresh on each call, since they are created and removed while the world
    // steps; a kept list would go stale.
    std::vector<IconFlyControl*> Icons() const {
        return hud.hud->view_resDisplay->gameObject().GetComponentsInChildren<IconFlyControl>();
    }
    CoinThrower& Coins() { return *hud.clinic.coins; }

    struct Refresh {
        FlyResType type;
        double at;
    };
    HudWorld hud;
    std::vector<Refresh> refreshes;
};

TEST_F(RewardBurstTest, TenIconsTakeTenFramesAndTheCounterIsRefreshedOnceASecondAfter) {
    Coins().CreateIconFly(FlyResType::silver, {540, 400, 0}, true, 10);
    // The first entry is taken before any step, so made[i] is the number of icons after i steps.
    std::vector<size_t> made{Icons().size()};
    for (int frame = 0; frame < 10; ++frame) {
        hud.world.Step();
        made.push_back(Icons().size());
    }
    EXPECT_EQ(made.front(), 1u) << "the first icon at once";
    for (size_t i = 1; i < 10; ++i)
        EXPECT_EQ(made[i], i + 1) << "one more each frame";
    // The tenth icon appears in the ninth step (made[9] is 10), and the loop runs ten, so the
    // clock is now one frame past the last icon.
    const double lastMade = engine::Time::time() - floortest::kFrame;
    EXPECT_TRUE(refreshes.empty());

    hud.world.StepSeconds(1.2);
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0].type, FlyResType::silver);
    EXPECT_NEAR(refreshes[0].at, lastMade + 1, 0.05);
    EXPECT_TRUE(Icons().empty()) << "every icon has arrived and gone";
    EXPECT_EQ(hud.world.audio->Count("ui_gold_add"), 10);
}

TEST_F(RewardBurstTest, ABurstOfNoIconsStillRefreshesTheCounter) {
    for (int count : {0, -3}) {
        // The previous count has left its own refresh in the list, which would spoil the check for
        // none.
        refreshes.clear();
        Coins().CreateIconFly(FlyResType::prestige, {540, 400, 0}, true, count);
        EXPECT_TRUE(Icons().empty()) << count;
        // The two waits enclose the one second delay: nothing at 0.9 s, exactly one refresh by 1.1
        // s.
        hud.world.StepSeconds(0.9);
        EXPECT_TRUE(refreshes.empty()) << count;
        hud.world.StepSeconds(0.2);
        ASSERT_EQ(refreshes.size(), 1u) << count;
        EXPECT_EQ(refreshes[0].type, FlyResType::prestige);
    }
}

TEST_F(RewardBurstTest, AnIconShowsItsKindAndFliesSlowlyFirstThenFastFading) {
    Coins().CreateIconFly(FlyResType::prestige, {540, 400, 0}, true, 1);
    IconFlyControl& icon = *Icons().at(0);
    EXPECT_FALSE(icon.i_silver->activeSelf());
    EXPECT_TRUE(icon.i_prestige->activeSelf());
    const engine::Vec3 start = icon.transform().localPosition();
    const engine::Vec3 end = icon.targetPos;
    hud.world.StepSeconds(0.3);  // half the flight: an in-quart ease has gone 1/16 of the way
    // The share of the way covered; 1/16 is 0.0625, and the limit of 0.15 leaves room for the
    // flight not being sampled exactly at its half.
    const float done = engine::Vec3::Distance(start, icon.transform().localPosition()) /
                       engine::Vec3::Distance(start, end);
    EXPECT_LT(done, 0.15f);
    EXPECT_FLOAT_EQ(icon.cGroup->alpha, 1) << "fades only from 0.55 s on";
    // Brings the flight to 0.57 s, just past the start of the fade and before its end at 0.6 s,
    // while the icon still exists.
    hud.world.StepSeconds(0.27);
    EXPECT_LT(icon.cGroup->alpha, 1);
}

TEST_F(RewardBurstTest, AFloorPositionIsTakenThroughTheGameCamera) {
    Coins().CreateIconFly(FlyResType::silver, {0, 0, 0}, false, 1);
    IconFlyControl& icon = *Icons().at(0);
    // The camera looks at the middle of screen 0: the floor's origin is the HUD's middle.
    const engine::Vec3 at = icon.transform().localPosition();
    // Icons start scattered around the given point, so the distance is held to the spread, with
    // one unit for rounding.
    EXPECT_LE(engine::Vec2::Distance({at.x, at.y}, {0, 0}), CoinThrower::kBurstSpread + 1);
}

}  // namespace
