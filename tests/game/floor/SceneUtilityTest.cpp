/*
 * Checks small scene helpers one at a time: a clamped health bar, background placement by screen,
 * a sprite stretched to the view and an overlay with a hole for touches. Each case builds its own
 * objects on the camera, HUD and GameManager from SetUp, sets the helper's public fields, and
 * reads the result from the transform, the image or the helper's answer.
 */
#include <gtest/gtest.h>

#include "FloorWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/floor/GameManager.h"
#include "game/floor/HpBar.h"
#include "game/floor/SetBgPosition.h"
#include "game/floor/SetSpriteMaskUnit.h"
#include "game/tutorial/EventPenetrate.h"

namespace {

class SceneUtilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera = world.MakeCamera();
        world.MakeHud();
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    floortest::FloorWorld world;
    engine::Camera* camera = nullptr;
};

TEST_F(SceneUtilityTest, HpBarFillIsClamped) {
    engine::GameObject* object = engine::GameObject::Create("hp");
    object->AddComponent<engine::RectTransform>();
    auto* fill = object->AddComponent<engine::Image>();
    auto* bar = object->AddComponent<HpBar>();
    bar->fill = fill;
    for (const auto& [v, shown] :
         {std::pair{1.5f, 1.0f}, std::pair{-1.0f, 0.0f}, std::pair{0.25f, 0.25f}}) {
        bar->SetFill(v);
        EXPECT_FLOAT_EQ(fill->fillAmount, shown) << v;
    }
    // The loop leaves the fill at 0.25, so reading 1 here proves that initialising refills the
    // bar, even with a null argument.
    bar->InitHpBar(nullptr);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
}

TEST_F(SceneUtilityTest, BackgroundsArePlacedOnTheirScreen) {
    struct Case {
        AtScreenPoint asp;
        int screen;
        float x;  // expected; NAN: left where it was
    };
    // Expected x is the screen number times the width, shifted by half a width for the sides: Left
    // on screen 1 gives w - w / 2, Right on screen 0 gives 0 + w / 2. Up keeps the starting x of
    // 3.
    const float w = GameManager::GetScreenWidthSpace();
    const Case cases[] = {{AtScreenPoint::Center, 1, w},
                          {AtScreenPoint::Left, 1, w * 0.5f},
                          {AtScreenPoint::Right, 0, w * 0.5f},
                          {AtScreenPoint::Up, 1, 3}};
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("bg");
        // Inactive while it is put together: placement happens on activation, so asp and offxID
        // have to be set before that.
        object->SetActive(false);
        object->transform().SetPosition({3, 2, 5});
        auto* placer = object->AddComponent<SetBgPosition>();
        placer->asp = c.asp;
        placer->offxID = c.screen;
        object->SetActive(true);  // placed when created
        const engine::Vec3 p = object->transform().position();
        EXPECT_FLOAT_EQ(p.x, c.x) << static_cast<int>(c.asp);
        EXPECT_FLOAT_EQ(p.y, 2);
        // Height stays at 2 in all the cases, while depth goes to 0 except for Up, which keeps its
        // 5.
        EXPECT_FLOAT_EQ(p.z, c.asp == AtScreenPoint::Up ? 5 : 0);
    }
}

TEST_F(SceneUtilityTest, ASpriteIsStretchedOverTheCameraView) {
    engine::GameObject* object = engine::GameObject::Create("cover");
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite("Textures/Catalogue/Illness/bz_0");  // 0.96 x 0.96 units
    auto* unit = object->AddComponent<SetSpriteMaskUnit>();
    unit->isMask = false;
    world.StepFrames(1);
    const engine::Vec3 s = object->transform().localScale();
    // The view is 10.8 by 19.2 units, so the scale should come out near 11.25 across and 20 up;
    // the two axes are stretched independently.
    EXPECT_NEAR(s.x * 0.96f, 10.8f, 1e-3f);
    EXPECT_NEAR(s.y * 0.96f, 19.2f, 1e-3f);
}

TEST_F(SceneUtilityTest, TouchesPassOnlyThroughTheHole) {
    engine::GameObject* object = engine::GameObject::Create("overlay");
    auto* filter = object->AddComponent<EventPenetrate>();
    // True means the overlay takes the touch itself, false lets it through to what lies beneath.
    EXPECT_TRUE(filter->IsRaycastLocationValid({10, 10})) << "no hole: catches everything";
    engine::GameObject* hole =
        engine::GameObject::Create("hole", engine::GameObject::Find("UICanvas"));
    auto* rect = hole->AddComponent<engine::RectTransform>();
    rect->SetSize({200, 200});
    filter->target = hole->AddComponent<engine::Image>();
    world.StepFrames(1);
    // The centre is taken from the hole's own screen bounds, so the check holds wherever the
    // canvas puts it; (5, 5) is the point outside.
    const engine::Vec2 centre = rect->screenBounds().Center();
    EXPECT_FALSE(filter->IsRaycastLocationValid(centre));
    EXPECT_TRUE(filter->IsRaycastLocationValid({5, 5}));
}

}  // namespace
