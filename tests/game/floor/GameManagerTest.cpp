/*
 * Checks how GameManager moves the camera between two screens, ticks its timer and answers
 * purchases. The fixture builds the camera and the HUD before the manager and waits out the first
 * glide, so tests start from a camera at rest. Drags go through the input system frame by frame,
 * as mouse input by default and as touches once PhoneSdk is installed. After a release, tests wait
 * 0.4 s for the glide before they read the final screen.
 */
#include <gtest/gtest.h>

#include "FloorWorld.h"
#include "game/floor/AdornControlBase.h"
#include "game/floor/GameManager.h"
#include "game/framework/HandleManager.h"
#include "game/platform/NoSdk.h"
#include "game/save/BeanManager.h"

using floortest::FloorWorld;

namespace {

// A phone: the publisher's library is there.
class PhoneSdk : public NoSdk {
  public:
    // The one answer that differs from NoSdk. Tests install this class to have drags read from
    // touches.
    bool IsPresent() const override { return true; }
};

class GameManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera = world.MakeCamera();
        hud = world.MakeHud();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        world.StepSeconds(0.4);  // past the first glide
        width = GameManager::GetScreenWidthSpace();
    }
    // The installed SDK is global, so a phone set up by one test would otherwise still be there
    // for the next.
    void TearDown() override { PlatformSdk::Install(nullptr); }

    float CameraX() const { return camera->transform().position().x; }
    // A mouse drag from the middle of the screen by dx pixels, then the glide.
    void MouseDrag(float dx) {
        // The middle of the 540 x 960 screen. With dx = -60 the pointer goes from 270 to 240 to
        // 210 and is released where it stopped, so the release adds no movement.
        const engine::Vec2 start{270, 480};
        world.MouseDown(start);
        world.MouseMove({start.x + dx / 2, start.y});
        world.MouseMove({start.x + dx, start.y});
        world.MouseUp({start.x + dx, start.y});
        world.StepSeconds(0.4);
    }
    void Touch(engine::TouchPhase phase, float x) {
        // One finger with id 0. Each call takes one frame, so a gesture is a series of calls with
        // the matching phases.
        world.Touches({engine::Touch{0, {x, 480}, {}, phase}});
    }

    FloorWorld world;
    engine::Camera* camera = nullptr;
    UIControl* hud = nullptr;
    GameManager* manager = nullptr;
    float width = 0;
};

TEST_F(GameManagerTest, ScreensLieSideBySide) {
    // A little more than the camera's 10.8 units of view, so neighbouring screens are 0.4 units
    // further apart than the view is wide.
    EXPECT_NEAR(width, 11.2f, 1e-4f);
    // The world sets this to true beforehand, so the manager must have switched it off.
    EXPECT_FALSE(engine::Input::multiTouchEnabled);
    EXPECT_EQ(GameManager::currCameraStandScreenIndex(), 0);
}

// Mouse pixels are 1/100 unit: a release beyond 0.5 units from the centre snaps on.
struct SnapCase {
    const char* name;
    float dragPixels;  // negative: finger to the left, camera to the right
    int startScreen;
    int endScreen;
};

class GameManagerSnap : public GameManagerTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(GameManagerSnap, SnapsToAWholeScreen) {
    const SnapCase& c = GetParam();
    manager->SetCameraPos(c.startScreen);
    // The glide to the starting screen has to end before the drag begins, or the two movements
    // would mix.
    world.StepSeconds(0.4);
    MouseDrag(c.dragPixels);
    EXPECT_EQ(GameManager::currCameraStandScreenIndex(), c.endScreen) << c.name;
    EXPECT_NEAR(CameraX(), width * static_cast<float>(c.endScreen), 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Drags, GameManagerSnap,
                         ::testing::Values(SnapCase{"short drag glides back", -40, 0, 0},
                                           SnapCase{"just under half a unit", -49, 0, 0},
                                           SnapCase{"past half a unit", -60, 0, 1},
                                           SnapCase{"back from the pharmacy", 80, 1, 0},
                                           SnapCase{"past the last screen stays", -300, 1, 1},
                                           SnapCase{"before the first screen stays", 300, 0, 0}),
                         [](const auto& testInfo) {
                             // Test names may hold only letters, digits and underscores, so "short
                             // drag glides back" becomes "short_drag_glides_back". The cast is
                             // needed because isalnum is undefined for negative char values.
                             std::string n = testInfo.param.name;
                             for (char& ch : n)
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

TEST_F(GameManagerTest, DragIsClampedAtTheLastScreenWhileHeld) {
    manager->SetCameraPos(1);
    world.StepSeconds(0.4);
    world.MouseDown({400, 480});
    // 300 pixels would carry the camera 3 units past the last screen.
    world.MouseMove({100, 480});
    EXPECT_NEAR(CameraX(), width, 1e-4f) << "held at the centre of the last screen";
    world.MouseMove({460, 480});
    // Going back from 100 to 460 is 360 pixels, or 3.6 units. Had the excess been remembered, the
    // camera would be only 0.6 units from the edge.
    EXPECT_NEAR(CameraX(), width - 3.6f, 1e-3f) << "the drag beyond the edge is not kept";
    world.MouseUp({460, 480});
}

TEST_F(GameManagerTest, DragStartingOnTheHudDoesNotMoveTheCamera) {
    const engine::Vec2 icon = hud->i_money->rectTransform()->screenBounds().Center();
    world.MouseDown(icon);
    // The pointer leaves the icon at once, so what counts is where the press began.
    world.MouseMove({icon.x + 200, icon.y});
    world.MouseMove({icon.x + 400, icon.y});
    EXPECT_FALSE(manager->isTouch);
    EXPECT_EQ(CameraX(), 0);
    world.MouseUp({icon.x + 400, icon.y});
    world.StepSeconds(0.4);
    EXPECT_EQ(GameManager::currCameraStandScreenIndex(), 0);
}

TEST_F(GameManagerTest, NoDragWhileTheTutorialRuns) {
    // The world's destructor resets this flag, so it does not reach later tests.
    GuideManager::isDoGuide = true;
    MouseDrag(-200);
    EXPECT_EQ(GameManager::currCameraStandScreenIndex(), 0);
    EXPECT_EQ(CameraX(), 0);
}

TEST_F(GameManagerTest, TouchDragOnAPhone) {
    PlatformSdk::Install(std::make_unique<PhoneSdk>());
    Touch(engine::TouchPhase::Began, 300);
    Touch(engine::TouchPhase::Moved, 200);  // 100 px: half a unit on a phone
    EXPECT_NEAR(CameraX(), 0.5f, 1e-4f);
    Touch(engine::TouchPhase::Stationary, 200);
    EXPECT_TRUE(manager->isTouch) << "a still finger keeps the drag";
    // Another 50 pixels add 0.25 units. The total of 0.75 is beyond the 0.5 needed to snap to
    // screen 1.
    Touch(engine::TouchPhase::Moved, 150);
    Touch(engine::TouchPhase::Ended, 150);
    world.StepSeconds(0.4);
    EXPECT_EQ(GameManager::currCameraStandScreenIndex(), 1);
    EXPECT_NEAR(CameraX(), width, 1e-3f);
}

TEST_F(GameManagerTest, TwoTouchesMoveNothing) {
    PlatformSdk::Install(std::make_unique<PhoneSdk>());
    const auto two = [](engine::TouchPhase phase, float x) {
        return std::vector<engine::Touch>{engine::Touch{0, {x, 480}, {}, phase},
                                          engine::Touch{1, {x, 300}, {}, phase}};
    };
    world.Touches(two(engine::TouchPhase::Began, 300));
    // 300 pixels are 1.5 units on a phone, so following either finger would show up as a changed
    // screen.
    world.Touches(two(engine::TouchPhase::Moved, 0));
    world.Touches(two(engine::TouchPhase::Ended, 0));
    world.StepSeconds(0.4);
    EXPECT_FALSE(manager->isTouch);
    EXPECT_EQ(CameraX(), 0);
}

TEST_F(GameManagerTest, TicksEveryHalfSecond) {
    int ticks = 0;
    HandleManager::TimerModifyHandle().Add([&ticks] { ++ticks; });
    // SetUp has already used 0.4 s. The steps reach 0.45 s, 0.55 s and 10.55 s, and ticks at 0.5,
    // 1.0 and so on up to 10.5 make 21.
    world.StepSeconds(0.05);  // 0.45 s after start
    EXPECT_EQ(ticks, 0);
    world.StepSeconds(0.1);
    EXPECT_EQ(ticks, 1);
    world.StepSeconds(10);
    EXPECT_EQ(ticks, 21) << "no drift over 10 s";
}

TEST_F(GameManagerTest, PurchaseRescansTheGridAndMovesTheCamera) {
    world.MakePathFinder();
    engine::GameObject* object = engine::GameObject::Create("adorn_2500");
    object->transform().SetPosition({8.6f, -5.2f, 0});
    object->AddComponent<AdornControlBase>()->adornGroupID = 2500;
    // Centred at (8.6, -4.7), the very point probed below. While the facility is not owned its
    // obstacle is inactive, so the first scan leaves that point walkable.
    FloorWorld::AddObstacle(*object, {2, 1}, {0, 0.5f});
    world.Step();
    manager->ReScanAStar();  // as on every scene start, once the facilities have started
    const engine::GridGraph& grid = engine::PathFinder::Instance()->Graph();
    EXPECT_TRUE(grid.IsWalkableAt({8.6f, -4.7f}));
    BeanManager::Instance().SetAdornStatus(2500, 0);  // a pharmacy facility
    // The status comes first because it activates the obstacle that the rescan must find. The
    // rescan happens within this call: the grid is checked before another frame runs.
    HandleManager::OnAdornBought(2500, 0);            // as its purchase announces it
    EXPECT_FALSE(grid.IsWalkableAt({8.6f, -4.7f}));
    world.StepSeconds(0.4);
    // At x = 8.6 the facility is nearer to the second screen's centre at 11.2 than to the first at
    // 0.
    EXPECT_EQ(GameManager::currCameraStandScreenIndex(), 1);
    EXPECT_NEAR(CameraX(), width, 1e-3f);
}

TEST_F(GameManagerTest, PurchasesAreNoLongerFollowedOnceTheSceneIsGone) {
    // Compared with the count before, not with zero, as others may be listening too.
    const size_t listening = HandleManager::AdornBoughtHandle().Count();
    engine::DestroyImmediate(&manager->gameObject());
    EXPECT_EQ(HandleManager::AdornBoughtHandle().Count(), listening - 1);
    EXPECT_FALSE(GameManager::Instance);
}

}  // namespace
