/*
 * Covers a lamp that the player switches by tapping it. The fixture builds one object with a tap
 * collider, a skeleton child and an obstacle child; tests set ownership through BeanManager, send
 * pointer input through the world, and read the animation name, the scale and the click sound.
 */
#include <gtest/gtest.h>

#include "FloorWorld.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "game/floor/AdornSwitchControl.h"
#include "game/save/BeanManager.h"

using floortest::FloorWorld;

namespace {

constexpr int kLamp = 1000;

class AdornSwitchControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera = world.MakeCamera();
        engine::GameObject* object = engine::GameObject::Create("adorn_1000");
        object->transform().SetPosition({0, 0, 0});
        auto* tap = object->AddComponent<engine::BoxCollider2D>();
        tap->size = {1.4f, 2};
        engine::GameObject* look = engine::GameObject::Create("anim", object);
        anim = look->AddComponent<engine::SkeletonAnimation>();
        anim->skeletonPath = "Skeletons/Facilities/diaodeng";
        // Initialised by hand before the control is added, so the skeleton is ready without a
        // frame having run.
        anim->Initialize();
        // The obstacle lies at the foot, away from the spot the tests tap.
        obstacle = FloorWorld::AddObstacle(*object, {1, 0.5f}, {0, -0.75f});
        lamp = object->AddComponent<AdornSwitchControl>();
        lamp->adornGroupID = kLamp;
        lamp->resType = ResType::Skeletal;
        lamp->adornType = AdornType::status;
        lamp->skeleton = anim;
    }
    // The point (0, 0.5) lies inside the tap box, which reaches 0.7 sideways and 1 up and down.
    // The obstacle covers y from -1 to -0.5, so it cannot take the tap.
    engine::Vec2 LampOnScreen() const { return FloorWorld::ScreenOf(*camera, {0, 0.5f, 0}); }
    void TapLamp() { world.Tap(LampOnScreen()); }

    FloorWorld world;
    engine::Camera* camera = nullptr;
    engine::SkeletonAnimation* anim = nullptr;
    engine::BoxCollider2D* obstacle = nullptr;
    AdornSwitchControl* lamp = nullptr;
};

TEST_F(AdornSwitchControlTest, IsOnAfterLoadAndTapsToggleIt) {
    BeanManager::Instance().SetAdornStatus(kLamp, 0);
    // The later purchase is the level shown. Animation names count levels from 1, so level 1 plays
    // "daiji2" and level 0 "daiji1"; the ending is "_liang" when on and "_an" when off.
    BeanManager::Instance().SetAdornStatus(kLamp, 1);
    world.Step();
    EXPECT_EQ(anim->CurrentName(), "daiji2_liang");
    TapLamp();
    EXPECT_FALSE(lamp->isOpen);
    EXPECT_EQ(anim->CurrentName(), "daiji2_an");
    EXPECT_EQ(world.audio->Count("ui_click"), 1);
    BeanManager::Instance().SetSelectAdorn(kLamp, 0);
    EXPECT_EQ(anim->CurrentName(), "daiji1_an") << "a change of level keeps it off";
    TapLamp();
    EXPECT_EQ(anim->CurrentName(), "daiji1_liang");
}

TEST_F(AdornSwitchControlTest, PressGrowsAndReleaseShrinks) {
    BeanManager::Instance().SetAdornStatus(kLamp, 0);
    world.Step();
    world.MouseDown(LampOnScreen());
    // The button is still held here, so the grown size has to last until the release.
    world.StepSeconds(0.2);
    EXPECT_NEAR(lamp->transform().localScale().x, 1.1f, 1e-3f);
    world.MouseUp(LampOnScreen());
    world.StepSeconds(0.2);
    EXPECT_NEAR(lamp->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(AdornSwitchControlTest, NotOwnedIgnoresTapsAndBlocksNothing) {
    world.Step();
    EXPECT_FALSE(lamp->tapCollider->enabled());
    EXPECT_FALSE(obstacle->gameObject().activeSelf());
    EXPECT_FALSE(anim->gameObject().activeSelf());
    TapLamp();
    // The switch starts as on, so a tap that got through would have turned it off.
    EXPECT_TRUE(lamp->isOpen);
    EXPECT_EQ(world.audio->Count("ui_click"), 0);
    // The purchase enables the collider and the obstacle within the call; no frame is stepped
    // before the checks.
    BeanManager::Instance().SetAdornStatus(kLamp, 0);
    EXPECT_TRUE(lamp->tapCollider->enabled());
    EXPECT_TRUE(obstacle->gameObject().activeSelf());
}

}  // namespace
