/*
 * Checks how a BoxCollider2D turns its size and offset into a world rectangle, which colliders
 * count as obstacles and how scene JSON fills its fields, then how Input keeps keys and touches.
 * The collider tests each start an Engine and build their objects through static calls such as
 * GameObject::Create. Input is static too, so the key test resets it before and after its work. No
 * test here calls Step, so results must hold straight after the calls that change an object.
 */
#include <gtest/gtest.h>

#include "PointerWorld.h"
#include "engine/assets/SceneLoadError.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Layers.h"

using namespace engine;

namespace {

TEST(Collider, WorldBoundsFollowTheTransform) {
    struct Case {
        const char* name;
        Vec3 parentPosition, parentScale;
        Vec3 position, scale;
        float rotation;
        Vec2 size, offset;
        Rect bounds;
    };
    // Bounds give the lower left corner, then the size. In the offset case the centre is (1, 2) +
    // (0, 0.5) = (1, 2.5), and taking off half of 2 by 1 gives (0, 2). Under the parent the centre
    // is (10 + 2 * 1, 0 + 2 * 1) = (12, 2), and the doubled 1 by 1 box starts at (11, 1).
    const Case cases[] = {
        {"plain", {}, {1, 1, 1}, {1, 2, 0}, {1, 1, 1}, 0, {2, 1}, {}, {0, 1.5f, 2, 1}},
        {"offset", {}, {1, 1, 1}, {1, 2, 0}, {1, 1, 1}, 0, {2, 1}, {0, 0.5f}, {0, 2, 2, 1}},
        {"scaled", {}, {1, 1, 1}, {0, 0, 0}, {2, 3, 1}, 0, {1, 1}, {0.5f, 0}, {0, -1.5f, 2, 3}},
        // Figures face left by a negative x scale; the box mirrors with them.
        {"mirrored", {}, {1, 1, 1}, {0, 0, 0}, {-1, 1, 1}, 0, {1, 1}, {1, 0}, {-1.5f, -0.5f, 1, 1}},
        {"under a moved, scaled parent",
         {10, 0, 0},
         {2, 2, 1},
         {1, 1, 0},
         {1, 1, 1},
         0,
         {1, 1},
         {},
         {11, 1, 2, 2}},
        {"quarter turn", {}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, 90, {4, 2}, {}, {-1, -2, 2, 4}},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject* parent = GameObject::Create("parent");
        parent->transform().SetPosition(c.parentPosition);
        parent->transform().SetLocalScale(c.parentScale);
        GameObject* o = GameObject::Create("box", parent);
        o->transform().SetLocalPosition(c.position);
        o->transform().SetLocalScale(c.scale);
        o->transform().SetLocalRotation(c.rotation);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = c.size;
        box->offset = c.offset;
        const Rect r = box->WorldBounds();
        EXPECT_NEAR(r.x, c.bounds.x, 1e-4) << c.name;
        EXPECT_NEAR(r.y, c.bounds.y, 1e-4) << c.name;
        EXPECT_NEAR(r.width, c.bounds.width, 1e-4) << c.name;
        EXPECT_NEAR(r.height, c.bounds.height, 1e-4) << c.name;
        EXPECT_TRUE(box->OverlapPoint(c.bounds.Center())) << c.name;
        // The point lies 0.01 left of the box, a hundred times the tolerance above, so rounding
        // cannot put it inside.
        EXPECT_FALSE(box->OverlapPoint({c.bounds.x - 0.01f, c.bounds.y})) << c.name;
    }
}

TEST(Collider, ObstaclesAreTheActiveCollidersOnTheObstacleLayer) {
    Engine engine;
    auto make = [](const char* name, int layer) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(layer);
        return o->AddComponent<BoxCollider2D>();
    };
    BoxCollider2D* wall = make("wall", Layers::kObstacle);
    BoxCollider2D* desk = make("desk", Layers::kObstacle);
    make("coin", Layers::kDefault);
    BoxCollider2D* hidden = make("hidden", Layers::kObstacle);
    hidden->gameObject().SetActive(false);
    desk->SetEnabled(false);
    auto obstacles = [] {
        std::vector<std::string> names;
        BoxCollider2D::ForEachActive([&](BoxCollider2D& c) {
            if (c.IsObstacle())
                names.push_back(c.name());
        });
        return names;
    };
    // The coin is on another layer, the desk's collider is disabled and the hidden object is
    // inactive, which leaves one name.
    EXPECT_EQ(obstacles(), (std::vector<std::string>{"wall"}));
    desk->SetEnabled(true);  // a facility bought since the last rescan
    hidden->gameObject().SetActive(true);
    Destroy(&wall->gameObject());
    // No frame has run since Destroy, so the wall must drop out of the walk at once.
    EXPECT_EQ(obstacles(), (std::vector<std::string>{"desk", "hidden"}));
}

TEST(Collider, SceneFilesSetSizeOffsetOrderAndEnabled) {
    Engine engine;
    coretest::TempAssets assets;
    assets.Write("Scenes/Floor.json", R"({"objects": [
      {"name": "desk", "layer": 8, "components": [{"type": "BoxCollider2D", "size": [2, 1.5],
        "offset": [0, 0.25], "sortingOrder": 4}]},
      {"name": "off", "components": [{"type": "BoxCollider2D", "enabled": false}]}
    ]})");
    SceneManager::LoadScene("Floor");
    auto* desk = GameObject::Find("desk")->GetComponent<BoxCollider2D>();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->size, (Vec2{2, 1.5f}));
    EXPECT_EQ(desk->offset, (Vec2{0, 0.25f}));
    EXPECT_EQ(desk->SortingOrder(), 4);
    EXPECT_TRUE(desk->IsObstacle());
    // Disabling stops a collider from counting but does not remove it, so GetComponent still finds
    // it here.
    EXPECT_FALSE(GameObject::Find("off")->GetComponent<BoxCollider2D>()->enabled());

    assets.Write("Scenes/Bad.json", R"({"objects": [
      {"name": "desk", "components": [{"type": "BoxCollider2D", "size": "wide"}]}]})");
    Scene bad("Bad");
    try {
        SceneLoader::BuildScene(bad, "Scenes/Bad");
        FAIL() << "a bad size loaded";
    } catch (const SceneLoadError& e) {
        // Only the component and field name are looked for, which leaves the rest of the message
        // free to change.
        EXPECT_NE(std::string(e.what()).find("BoxCollider2D.size"), std::string::npos) << e.what();
    }
}

TEST(InputKeys, KeysCountAsPressedForOneFrame) {
    Input::Reset();
    for (KeyCode key : {KeyCode::Escape, KeyCode::Backspace}) {
        Input::BeginFrame();
        Input::PressKey(key);
        EXPECT_TRUE(Input::GetKeyDown(key));
        EXPECT_TRUE(Input::GetKey(key));
        // A new frame ends GetKeyDown but not GetKey; the release below takes effect without
        // waiting for another frame.
        Input::BeginFrame();
        EXPECT_FALSE(Input::GetKeyDown(key));
        EXPECT_TRUE(Input::GetKey(key));
        Input::ReleaseKey(key);
        EXPECT_FALSE(Input::GetKey(key));
    }
    Input::SetTouches({Touch{0, {1, 2}, {}}, Touch{1, {3, 4}, {}}});
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{3, 4}));
    Input::Reset();
}

}  // namespace
