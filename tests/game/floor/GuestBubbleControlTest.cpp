/*
 * Drives a seated patient's bubble through both ways of being served, the employee with id 200 and
 * a tap on the screen, and reads the outcome from the controller's workingDrugActions. SetUp
 * leaves the bubble already showing, so every wait in a test counts from about the moment it came
 * up. Time moves only when a test steps the world, which lets the waits sit just before and just
 * after a check.
 */
#include <gtest/gtest.h>

#include "GuestTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/floor/GuestBubbleControl.h"

using guesttest::Clinic;

namespace {

// One patient seated at a desk with no machine, so an order stays in the controller's list.
class GuestBubbleControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        guesttest::UseTables({{"Customer", guesttest::OnlyType100(-1, "")}});
        clinic.Build();
        // Below tutorial step 32 no patient arrives by itself, so front() below can only be the
        // one spawned here.
        GuideManager::guideIndex = 0;
        clinic.AddDesk(100, -1);
        world.StepFrames(2);
        clinic.guests->SpawnGuest();
        guest = clinic.Patients().front();
        ASSERT_TRUE(clinic.StepUntil([this] { return guest->isOnTable; }, 20));
        bubble = guest->bubbleControl.get();
        ASSERT_TRUE(bubble->IsShown());
    }
    size_t Orders() const { return clinic.game->workingDrugActions.size(); }
    void SetNurse(int lv, int state) {
        BeanManager::Instance().SetEmployeeLv(200, lv);
        BeanManager::Instance().SetEmployeeState(200, state);
    }
    engine::Vec2 BubbleOnScreen() const {
        // Aims 0.75 above the bubble's origin, converted to screen points because Tap takes those.
        const engine::Vec3 p = bubble->transform().position() + engine::Vec3{0, 0.75f, 0};
        return clinic.camera->WorldToScreenPoint(p).xy();
    }

    floortest::FloorWorld world;
    Clinic clinic{world};
    GuestControl* guest = nullptr;
    GuestBubbleControl* bubble = nullptr;
};

TEST_F(GuestBubbleControlTest, AWorkingTriageNurseServesTheBubbleAfterASecond) {
    SetNurse(1, 1);
    // 0.9 s and then 1.1 s bracket the check at one second.
    world.StepSeconds(0.9);
    EXPECT_EQ(Orders(), 0u);
    world.StepSeconds(0.2);
    EXPECT_EQ(Orders(), 1u);
    EXPECT_FALSE(bubble->IsShown());
    EXPECT_EQ(clinic.game->workingDrugActions[0].adornZT, guest->adornZT);
    world.StepSeconds(3);
    EXPECT_EQ(Orders(), 1u) << "served once";
}

TEST_F(GuestBubbleControlTest, ANurseStartingLaterServesAtTheNextWholeSecond) {
    struct Case {
        int lv;
        int state;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}}) {
        SetNurse(c.lv, c.state);
        world.StepSeconds(2.5);
        EXPECT_EQ(Orders(), 0u) << "lv " << c.lv << " state " << c.state;
    }
    world.StepSeconds(0.3);
    SetNurse(1, 1);  // 5.3 s after the bubble came up
    // 5.3 + 0.55 = 5.85 s, still before the check at 6 s; the next 0.3 s leads to 6.15 s.
    world.StepSeconds(0.55);
    EXPECT_EQ(Orders(), 0u);
    world.StepSeconds(0.3);
    EXPECT_EQ(Orders(), 1u) << "the check at 6 s";
}

TEST_F(GuestBubbleControlTest, ATapOrdersButNotThroughTheHud) {
    // A HUD panel over the bubble takes the first tap.
    engine::GameObject* panel = engine::GameObject::Create("panel", &clinic.hud->gameObject());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Anchors from 0 to 1 with no extra size stretch the panel over its whole parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    panel->AddComponent<engine::Image>();
    world.Tap(BubbleOnScreen());
    world.StepFrames(2);
    EXPECT_EQ(Orders(), 0u);
    EXPECT_TRUE(bubble->IsShown());
    engine::DestroyImmediate(panel);
    world.Tap(BubbleOnScreen());
    world.StepFrames(2);
    EXPECT_EQ(Orders(), 1u);
    EXPECT_FALSE(bubble->IsShown());
    // Only the tap that reached the bubble makes the sound.
    EXPECT_EQ(world.audio->Count("ui_click"), 1);
}

}  // namespace
