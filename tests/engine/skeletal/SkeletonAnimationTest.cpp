/*
 * Drives skeleton components through the engine: JSON templates are written to a temporary asset
 * folder, Instantiate builds objects from them, and stepping the engine advances their animation.
 * The checks then read what a component draws, either as draw items or as quads in a DrawList. The
 * skeleton cache is static and outlives a test, so the fixture clears it at both ends. Expected
 * positions come from the arm image's centre at (30, 80) px, which is (0.3, 0.8) for a figure in
 * the world and stays in pixels for a UI figure.
 */
#include "engine/skeletal/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/CoreTestSupport.h"
#include "FixtureSkeleton.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/skeletal/SkeletonCache.h"
#include "engine/skeletal/SkeletonGraphic.h"

namespace engine {
namespace {

class SkeletonAnimationTest : public ::testing::Test {
  protected:
    // The members are already built when this body runs, so the files can be written here.
    // Clearing the cache first keeps a Skeletons/fig from an earlier test from standing in for
    // this one. The Broken template names a figure that parses but an animation it lacks, so it is
    // the animation lookup that fails.
    SkeletonAnimationTest() {
        SkeletonCache::Clear();
        assets_.Write("Skeletons/fig.json", kFixtureSkeletonJson);
        assets_.Write("Prefabs/Fig.json", R"({"name": "fig", "components": [
          {"type": "SkeletonAnimation", "skeleton": "Skeletons/fig", "animation": "wave",
           "loop": false, "skin": "fancy", "timeScale": 2}]})");
        assets_.Write("Prefabs/Badge.json", R"({"name": "badge", "components": [
          {"type": "SkeletonGraphic", "skeleton": "Skeletons/fig", "animation": "jump"}]})");
        assets_.Write("Prefabs/Broken.json", R"({"name": "broken", "components": [
          {"type": "SkeletonAnimation", "skeleton": "Skeletons/fig", "animation": "dance"}]})");
    }
    // This body runs before the members are destroyed, so the cache is emptied while the engine
    // and the asset folder still exist.
    ~SkeletonAnimationTest() override { SkeletonCache::Clear(); }

    Engine engine_;
    coretest::TempAssets assets_;
};

TEST_F(SkeletonAnimationTest, TemplateFieldsLoadTheFigureAndItPlaysOnGameTime) {
    GameObject* go = Instantiate("Prefabs/Fig");
    auto* fig = go->GetComponent<SkeletonAnimation>();
    ASSERT_NE(fig, nullptr);
    ASSERT_TRUE(fig->IsValid());
    EXPECT_EQ(fig->CurrentName(), "wave");
    EXPECT_EQ(fig->skeleton().skinName(), "fancy");
    int completions = 0;
    // Set before stepping, because the wave ends within the one call below: 0.6 s of game time is
    // 1.2 s of animation. It does not loop, so the end is reported once.
    fig->state().GetCurrent(0)->onComplete = [&](TrackEntry&) { ++completions; };
    coretest::StepSeconds(engine_, 0.6);  // at time scale 2 the 1 s wave is over
    EXPECT_EQ(completions, 1);
}

TEST_F(SkeletonAnimationTest, ImagesAreInWorldUnitsAndFlipWithTheObjectsXScale) {
    GameObject* go = Instantiate("Prefabs/Fig");
    auto* fig = go->GetComponent<SkeletonAnimation>();
    go->transform().SetLocalPosition({3, 1, 0});
    std::vector<SkeletonDrawItem> items;
    fig->CollectDrawItems(items);
    ASSERT_EQ(items.size(), 3u);
    // The arm's image centre is at (30, 80) px from the feet.
    const Vec2 arm = items[1].matrix.Apply({0, 0});
    // Pixels become world units at 0.01 each, so (30, 80) is (0.3, 0.8), added to the object's
    // position (3, 1).
    EXPECT_NEAR(arm.x, 3.3f, 1e-4);
    EXPECT_NEAR(arm.y, 1.8f, 1e-4);
    go->transform().SetLocalScale({-1, 1, 1});
    items.clear();
    fig->CollectDrawItems(items);
    // The mirroring is about the object's own origin: 0.3 becomes -0.3, and 3 - 0.3 is 2.7.
    EXPECT_NEAR(items[1].matrix.Apply({0, 0}).x, 2.7f, 1e-4);
}

TEST_F(SkeletonAnimationTest, UiFigureKeepsPixelUnits) {
    GameObject* go = Instantiate("Prefabs/Badge");
    auto* fig = go->GetComponent<SkeletonGraphic>();
    ASSERT_TRUE(fig->IsValid());
    std::vector<SkeletonDrawItem> items;
    fig->CollectDrawItems(items);
    // The jump's first key moves the body by 0, so before any time passes the arm image is at its
    // rest height of 50 + 30 px.
    EXPECT_NEAR(items[1].matrix.Apply({0, 0}).y, 80, 1e-3);
}

// Drawing keeps the images of a figure that held still: after each change the quads it draws
// must be the images posed afresh.
TEST_F(SkeletonAnimationTest, DrawnQuadsFollowEveryChangeOfTheFigure) {
    GameObject* go = Instantiate("Prefabs/Fig");
    auto* fig = go->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(fig->IsValid());
    // Screen pixels: twice the world, y down, so the projection is part of what is compared.
    const auto toScreen = [](Vec2 w) { return Vec2{w.x * 2, -w.y * 2}; };
    // Turns each drawn image into one line of text: its path, then x, y and alpha for each vertex.
    // The other colour channels are not compared, and to_string keeps six decimals, so smaller
    // differences do not show.
    const auto drawn = [&] {
        DrawList list;
        fig->AppendTo(list, toScreen);
        std::vector<std::string> out;
        for (const auto& item : list.items()) {
            std::string line = item.texture.path();
            for (uint32_t v = 0; v < item.vertexCount; ++v) {
                const DrawVertex& d = list.vertices()[item.firstVertex + v];
                line += " " + std::to_string(d.position.x) + "," + std::to_string(d.position.y) +
                        " " + std::to_string(d.color.a);
            }
            out.push_back(line);
        }
        return out;
    };
    const auto fresh = [&] {
        std::vector<SkeletonDrawItem> items;
        fig->CollectDrawItems(items);
        std::vector<std::string> out;
        for (const SkeletonDrawItem& item : items) {
            std::string line = item.image;
            const float hw = item.width / 2, hh = item.height / 2;
            // The corners go round from the top left, with y up. The lines are compared as text,
            // so this must be the order in which AppendTo writes its vertices.
            for (const Vec2 corner : {Vec2{-hw, hh}, Vec2{hw, hh}, Vec2{hw, -hh}, Vec2{-hw, -hh}}) {
                const Vec2 p = toScreen(item.matrix.Apply(corner));
                line += " " + std::to_string(p.x) + "," + std::to_string(p.y) + " " +
                        std::to_string(item.color.a);
            }
            out.push_back(line);
        }
        return out;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on one another, so their order matters. The figure stays paused until the
    // blink entry sets the time scale back to 1, and the position, the left-facing scale and the
    // half alpha last to the end.
    const Change changes[] = {
        {"nothing", [] {}},
        {"time passes", [&] { coretest::StepSeconds(engine_, 0.1); }},
        {"paused", [&] { fig->SetTimeScale(0); }},
        {"time passes while paused", [&] { coretest::StepSeconds(engine_, 0.1); }},
        {"moved",
         [&] {
             go->transform().SetLocalPosition({3, 1, 0});
         }},
        {"turned to face left",
         [&] {
             go->transform().SetLocalScale({-1, 1, 1});
         }},
        {"tinted",
         [&] {
             fig->color = {1, 1, 1, 0.5f};
         }},
        {"eye swapped by an animation",
         [&] {
             fig->SetTimeScale(1);
             fig->SetAnimation(0, "blink", true);
         }},
        {"eye opens", [&] { coretest::StepSeconds(engine_, 0.3); }},
        {"body fades in", [&] { fig->SetAnimation(0, "fade", false); }},
        {"fade goes on", [&] { coretest::StepSeconds(engine_, 0.2); }},
        {"translated by an animation", [&] { fig->SetAnimation(0, "jump", true); }},
        {"jump goes on", [&] { coretest::StepSeconds(engine_, 0.5); }},
        {"cross-fade to a wave",
         [&] {
             // The mix time has to be set before the animation is, so that jump blends into wave
             // over 0.5 s. The next step of 0.25 s lands half way, and 0.5 s more makes 0.75 s,
             // past the end of the blend.
             fig->state().SetDefaultMix(0.5f);
             fig->SetAnimation(0, "wave", true);
         }},
        {"half way through the fade", [&] { coretest::StepSeconds(engine_, 0.25); }},
        {"fade over", [&] { coretest::StepSeconds(engine_, 0.5); }},
        {"skin changed", [&] { fig->SetSkin("default"); }},
        {"skin changed back", [&] { fig->SetSkin("fancy"); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        const std::vector<std::string> kept = drawn();
        EXPECT_EQ(kept, fresh());
        // Two empty lists would compare equal and prove nothing. Even where the fade hides the
        // body, the arm and the eye remain.
        EXPECT_FALSE(kept.empty());
    }
}

TEST_F(SkeletonAnimationTest, BadFigureIsLoggedWithFileAndNameAndStaysEmpty) {
    std::vector<std::string> errors;
    // In place before Instantiate, since the error is logged while the object is built. Only error
    // lines are kept, so other log output cannot upset the exact comparison below.
    Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error)
            errors.emplace_back(line);
    });
    GameObject* go = Instantiate("Prefabs/Broken");
    // The sink refers to the local vector, so it must be taken out before the test returns.
    Log::SetSink(nullptr);
    auto* fig = go->GetComponent<SkeletonAnimation>();
    EXPECT_FALSE(fig->IsValid());
    EXPECT_EQ(errors, (std::vector<std::string>{"Skeletons/fig: no animation \"dance\""}));
    EXPECT_EQ(fig->CurrentName(), "");
    std::vector<SkeletonDrawItem> items;
    fig->CollectDrawItems(items);
    EXPECT_TRUE(items.empty());
    coretest::StepFrames(engine_, 2);  // an empty figure updates quietly
}

}  // namespace
}  // namespace engine
