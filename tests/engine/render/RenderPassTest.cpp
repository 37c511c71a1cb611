/*
 * Checks the draw list that RenderPass builds from the scene: the order of its items, where their
 * corners land on the screen, how masks clip them, and that kept data never goes stale. The
 * fixture sets up an engine, a screen, a camera and three small pictures; the tests add renderers,
 * build the list and read its items and vertices. Two tests apply a chain of changes and compare a
 * reused result with a freshly made one after each link. Screen size, overlays and the log sink
 * are shared beyond a single test, so whatever changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../core/CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSortKey.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteMetrics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldDrawCache.h"

using namespace engine;

namespace {

// Allows 0.001 px of difference, since clip rectangles come out of floating-point transforms.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// Each pair isolates one rule by letting later fields disagree with it. In the first case y, depth
// and sequence would all put the second key in front, and only the sorting order of 0 against 1
// decides.
TEST(RenderSortKey, OrdersBySortingOrderThenYThenDepthThenSceneOrder) {
    struct Case {
        const char* label;
        RenderSortKey first;  // expected to draw first
        RenderSortKey second;
    };
    // {sortingOrder, sortByY, y, z, sequence}
    const Case cases[] = {
        {"lower sorting order first, whatever else", {0, true, -5, -5, 9}, {1, false, 9, 9, 0}},
        {"higher on the floor is further back", {0, true, 3, 0, 5}, {0, true, 1, 0, 0}},
        {"y beats depth among floor figures", {0, true, 3, -1, 1}, {0, true, 1, 4, 0}},
        {"flat pieces lie under floor figures of the same order",
         {0, false, -9, -9, 9},
         {0, true, 9, 9, 0}},
        {"y is ignored when not sorting by it", {0, false, -5, 2, 0}, {0, false, 5, 1, 1}},
        {"further from the camera (higher z) first", {0, false, 0, 3, 9}, {0, false, 0, 1, 0}},
        {"equal y falls back to depth", {0, true, 2, 3, 9}, {0, true, 2, 1, 0}},
        {"then scene order", {0, true, 2, 1, 3}, {0, true, 2, 1, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Asking both ways round proves that the order is strict: a comparison that answers true
        // for both would break sorting, and one that answers false for both would leave the pair
        // tied.
        EXPECT_TRUE(RenderSortKey::DrawsBefore(c.first, c.second));
        EXPECT_FALSE(RenderSortKey::DrawsBefore(c.second, c.first));
    }
}

// A 540 x 960 screen and a camera at the origin showing 19.2 units: 50 px per unit.
class RenderPassTest : public ::testing::Test {
  protected:
    // At 100 reference px per unit, "box" is 2 x 1 units or 100 x 50 screen px, "feet" is 50 x 100
    // px standing on its pivot, and "frame" is 50 x 50 px with a 10 px border. The positions
    // expected in the tests follow from these numbers.
    void SetUp() override {
        Screen::Set(540, 960);
        assets_.Write("Textures/box.svg", R"(<svg viewBox="0 0 200 100"/>)");
        assets_.Write("Textures/feet.svg", R"(<svg viewBox="0 0 100 200" data-pivot="0.5 0"/>)");
        assets_.Write("Textures/frame.svg",
                      R"(<svg viewBox="0 0 100 100" data-slice="20 20 20 20"/>)");
        GameObject* cam = GameObject::Create("MainCamera");
        cam->AddComponent<Camera>()->backgroundColor = {0.5f, 0.25f, 0, 1};
    }
    // One test resizes the screen, and the setting is static, so the size is put back for whatever
    // runs next.
    void TearDown() override { Screen::Set(540, 960); }

    // Makes a root object with one renderer. Sequence follows creation, so the order of calls
    // decides between renderers whose other sort fields are equal.
    SpriteRenderer* Sprite(const std::string& name, const std::string& picture, Vec3 at,
                           int order = 0, bool byY = false) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = picture;
        r->sortingOrder = order;
        r->sortByY = byY;
        return r;
    }
    // The kinds and textures of the built list, e.g. "mesh:Textures/box", "clip", "pop".
    std::vector<std::string> Built() {
        // Rebuilds list_ on each call, so Corner and the direct reads of list_ after it see the
        // scene as it was at the latest build.
        list_.Clear();
        RenderPass::Build(list_);
        std::vector<std::string> out;
        for (const auto& item : list_.items()) {
            switch (item.kind) {
                case DrawList::Kind::Mesh:
                    out.push_back("mesh:" + item.texture.path());
                    break;
                case DrawList::Kind::Text:
                    out.push_back("text:" + list_.text(item).text);
                    break;
                case DrawList::Kind::ClipPush:
                    out.push_back("clip");
                    break;
                case DrawList::Kind::ClipPop:
                    out.push_back("pop");
                    break;
            }
        }
        return out;
    }
    // Vertices of all items share one array, so the index is offset by the item's first vertex. A
    // plain quad runs from top-left (0) to top-right (1) to bottom-right (2), in screen px with y
    // pointing down.
    Vec2 Corner(size_t item, size_t vertex) const {
        return list_.vertices()[list_.items()[item].firstVertex + vertex].position;
    }

    // Members are built in this order and destroyed in reverse, so the engine is there before the
    // assets and outlasts them.
    Engine engine_;
    coretest::TempAssets assets_;
    DrawList list_;
};

TEST_F(RenderPassTest, DrawsTheWorldSortedThenTheOverlaysInOrder) {
    Sprite("front", "Textures/feet", {0, -2, 0}, 0, true);
    Sprite("back", "Textures/feet", {0, 2, 0}, 0, true);
    Sprite("floor", "Textures/box", {0, 0, 0}, 0, false);
    Sprite("hud-ish", "Textures/frame", {0, 0, 0}, 5, false);
    GameObject::Create("label")->AddComponent<TextMesh>()->text = "橡子诊所";
    auto text = [](const char* s) {
        TextRun run;
        run.text = s;
        return run;
    };
    // The debug overlay is added first on purpose of the check: it must still draw after the UI
    // one, because their order values decide and not the order of the calls.
    const int late = RenderPass::AddOverlay(RenderPass::kDebugOrder,
                                            [&](DrawList& l) { l.AddText(text("debug")); });
    const int ui =
        RenderPass::AddOverlay(RenderPass::kUiOrder, [&](DrawList& l) { l.AddText(text("ui")); });
    const auto built = Built();
    // The callbacks capture the local `text` by reference, so they must be removed before this
    // function returns.
    RenderPass::RemoveOverlay(late);
    RenderPass::RemoveOverlay(ui);
    const std::vector<std::string> expected = {
        "mesh:Textures/box",   "text:橡子诊所", "mesh:Textures/feet", "mesh:Textures/feet",
        "mesh:Textures/frame", "text:ui",       "text:debug"};
    // Items 2 and 3 have the same name, so this comparison cannot tell the figures apart. Their
    // corners can: the top of "back" is at 480 - 2 * 50 - 100 = 280 and the top of "front" at 480
    // + 2 * 50 - 100 = 480.
    EXPECT_EQ(built, expected);
    // The back figure (higher y) is drawn before the front one.
    EXPECT_LT(Corner(2, 0).y, Corner(3, 0).y);
    EXPECT_EQ(list_.clearColor(), (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(Built().size(), 5u) << "removed overlays are gone";
}

TEST_F(RenderPassTest, PlacesQuadsAroundThePivotThroughTheTransform) {
    // 100 x 200 reference px = 1 x 2 units = 50 x 100 screen px, standing on its pivot.
    SpriteRenderer* r = Sprite("figure", "Textures/feet", {1, 0, 0});
    Built();
    // An ASSERT, because Corner would index past the end of an empty list.
    ASSERT_EQ(list_.items().size(), 1u);
    EXPECT_EQ(Corner(0, 0), Vec2(295, 380));  // top-left: x 270 + 50 - 25, y 480 - 100
    EXPECT_EQ(Corner(0, 2), Vec2(345, 480));  // bottom-right on the floor line
    r->flipX = true;
    // The pivot stays at x 270 + 50 = 320. The half width doubles from 25 to 50 px, which puts the
    // sides at 270 and 370, and the flip swaps which corner lies on which side.
    r->transform().SetLocalScale({2, 1, 1});
    Built();
    // Mirrored about the pivot and twice as wide: the first corner is now on the right.
    EXPECT_EQ(Corner(0, 0), Vec2(370, 380));
    EXPECT_EQ(Corner(0, 1), Vec2(270, 380));
    // The corner moved to the other side but kept its texture coordinate, and that is what mirrors
    // the picture.
    EXPECT_EQ(list_.vertices()[0].uv, Vec2(0, 0)) << "texture coordinates stay with the corner";
}

// A renderer keeps its picture's metrics between frames: a new path, or metrics read again,
// must still reach the quad.
TEST_F(RenderPassTest, QuadsFollowANewPictureAndMetricsReadAgain) {
    SpriteRenderer* r = Sprite("figure", "Textures/feet", {0, 0, 0});
    // Gives the quad's size in screen px, or zero when there is not exactly one item, so a lost
    // quad fails the comparison instead of being read out of range.
    auto quadSize = [&] {
        Built();
        return list_.items().size() == 1 ? Corner(0, 2) - Corner(0, 0) : Vec2{};
    };
    EXPECT_EQ(quadSize(), Vec2(50, 100));
    r->sprite = "Textures/box";
    EXPECT_EQ(quadSize(), Vec2(100, 50));
    // Only the file changes here, from 200 to 400 reference px wide. The quad stays 100 px wide
    // until Clear drops the remembered metrics, and then becomes 400 / 100 * 50 = 200 px.
    assets_.Write("Textures/box.svg", R"(<svg viewBox="0 0 400 100"/>)");
    EXPECT_EQ(quadSize(), Vec2(100, 50)) << "metrics are read once";
    SpriteMetrics::Clear();
    EXPECT_EQ(quadSize(), Vec2(200, 50));
}

TEST_F(RenderPassTest, SlicedSpritesKeepTheirBorderAndOffscreenOnesAreSkipped) {
    SpriteRenderer* r = Sprite("panel", "Textures/frame", {0, 0, 0});
    r->drawMode = SpriteDrawMode::Sliced;
    // In units, so the panel covers 200 x 100 px around the centre: x 170 to 370 and y 430 to 530.
    // The picture's own 50 x 50 px no longer matter, apart from the border.
    r->size = {4, 2};
    // 40 units are 2000 px to the right, while the screen ends 270 px from its centre, so only the
    // panel may be left in the list.
    Sprite("far away", "Textures/box", {40, 0, 0});
    Built();
    ASSERT_EQ(list_.items().size(), 1u);
    // Nine pieces of two triangles each, so 54 indices in a single item.
    EXPECT_EQ(list_.items()[0].indexCount, 9u * 6u);
    // The bottom-left corner piece is 20 reference px = 0.2 units = 10 screen px square.
    EXPECT_EQ(Corner(0, 0), Vec2(170, 520));
    EXPECT_EQ(Corner(0, 2), Vec2(180, 530));
}

TEST_F(RenderPassTest, MasksClipInsideAndCutOutside) {
    GameObject* maskObject = GameObject::Create("mask");
    maskObject->AddComponent<SpriteMask>()->sprite = "Textures/box";  // 2 x 1 units at the centre
    Sprite("inside", "Textures/box", {0, 0, 0})->maskInteraction =
        SpriteMaskInteraction::VisibleInsideMask;
    Sprite("outside", "Textures/box", {0, 0, 1})->maskInteraction =
        SpriteMaskInteraction::VisibleOutsideMask;
    // Each clipped draw takes three items: push, mesh, pop. The outside sprite needs four of these
    // groups and the inside one a single group, so the pushes are items 0, 3, 6, 9 and 12.
    const std::vector<std::string> expected = {
        "clip", "mesh:Textures/box", "pop", "clip", "mesh:Textures/box", "pop",
        "clip", "mesh:Textures/box", "pop", "clip", "mesh:Textures/box", "pop",
        "clip", "mesh:Textures/box", "pop"};
    EXPECT_EQ(Built(), expected);
    // The outside renderer (z 1) draws first, in the four parts around the hole.
    const Rect hole{220, 455, 100, 50};
    // The strips above and below the hole take the full screen width, and those to its left and
    // right only the hole's height. They meet without overlapping, so no part of the sprite is
    // drawn twice.
    ExpectRect(list_.items()[0].clip, (Rect{0, 0, 540, hole.y}));
    ExpectRect(list_.items()[3].clip, (Rect{0, hole.y + hole.height, 540, 960 - 505}));
    ExpectRect(list_.items()[6].clip, (Rect{0, hole.y, hole.x, hole.height}));
    ExpectRect(list_.items()[9].clip, (Rect{320, hole.y, 220, hole.height}));
    // The mask is 100 x 50 px around (270, 480), so it spans x 220 to 320 and y 455 to 505.
    ExpectRect(list_.items()[12].clip, hole);
    // Stretching the mask's object stretches the hole.
    maskObject->transform().SetLocalScale({2, 1, 1});
    Built();
    // Twice as wide around the same centre: 270 - 100 = 170, with the height unchanged.
    ExpectRect(list_.items()[12].clip, (Rect{170, 455, 200, 50}));
    // Without a mask, inside renderers vanish and outside ones draw whole.
    maskObject->SetActive(false);
    EXPECT_EQ(Built(), std::vector<std::string>{"mesh:Textures/box"});
}

// Everything the front end would draw from `list`, as text: kinds, textures, texts, clips and
// the vertices of each mesh.
std::string Described(const DrawList& list) {
    // Numbers are written with the stream's default six significant digits, so smaller differences
    // do not count as a mismatch.
    std::ostringstream out;
    for (const auto& item : list.items()) {
        // The text is looked up only for text items; other kinds leave the place blank.
        out << static_cast<int>(item.kind) << " " << item.texture.path() << " " << item.grey << " "
            << (item.kind == DrawList::Kind::Text ? list.text(item).text : "") << " " << item.clip.x
            << "," << item.clip.y << " |";
        for (uint32_t v = 0; v < item.vertexCount; ++v) {
            const DrawVertex& d = list.vertices()[item.firstVertex + v];
            out << " " << d.position.x << "," << d.position.y << " " << d.uv.x << "," << d.uv.y
                << " " << d.color.r << "," << d.color.g << "," << d.color.b << "," << d.color.a;
        }
        // Indices go out as stored, so two lists match only if their geometry also sits in the
        // same order in the arrays.
        for (uint32_t i = 0; i < item.indexCount; ++i)
            out << " " << list.indices()[item.firstIndex + i];
        out << "\n";
    }
    return out.str();
}

// The list kept from frame to frame must be the one built from scratch, whatever changed.
TEST_F(RenderPassTest, KeptListEqualsAFreshOneAfterEveryChange) {
    std::vector<SpriteRenderer*> sprites;
    // Spreads the sprites so that creation order is not draw order. Since 7 and 11 share no
    // factor, y steps through eleven different values from -5 to 5. Odd sprites sort by y, and
    // every third has order 1: sprite 9 lands at (0.5, 3) with order 1, sorted by y.
    for (int i = 0; i < 24; ++i) {
        const float x = static_cast<float>(i % 6) - 2.5f;
        const float y = static_cast<float>((i * 7) % 11) - 5.0f;
        sprites.push_back(Sprite("s" + std::to_string(i), i % 2 ? "Textures/feet" : "Textures/box",
                                 {x, y, 0}, i % 3 == 0 ? 1 : 0, i % 2 == 1));
    }
    // Equal keys in a row: only scene order tells them apart.
    for (int i = 0; i < 3; ++i)
        Sprite("tile" + std::to_string(i), "Textures/frame", {0, 0, 0});
    // Starts with only the label below it; sprite 12 joins later, so that moving this parent has
    // to carry both.
    GameObject* holder = GameObject::Create("holder");
    auto* label = GameObject::Create("label", holder)->AddComponent<TextMesh>();
    label->text = "候诊";
    label->sortByY = true;

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on each other, each starting from the scene the last one left. Sprite 11
    // is destroyed part way and its pointer stays in the vector, so entries after that must not
    // touch it, and loops over all sprites belong before it.
    const Change changes[] = {
        {"nothing", [] {}},
        {"a figure walks up past others",
         [&] {
             // From (-1.5, 2) to a higher y, which means an earlier place among the renderers of
             // order 0 that sort by y.
             sprites[1]->transform().SetPosition({0, 4, 0});
         }},
        {"everyone moves",
         [&] {
             for (size_t i = 0; i < sprites.size(); ++i) {
                 // Mirrors y, so 4 becomes -3.5 and the order among the renderers that sort by y
                 // turns round in a single frame.
                 const Vec3 p = sprites[i]->transform().position();
                 sprites[i]->transform().SetPosition({p.x, -p.y + 0.5f, 0});
             }
         }},
        {"sorting order raised", [&] { sprites[4]->sortingOrder = 3; }},
        {"depth changed",
         [&] {
             // Sprite 6 is flat and has order 1, so greater depth moves it ahead of flat sprites
             // of the same order at depth 0.
             sprites[6]->transform().SetPosition({0, 0, 2});
         }},
        {"renderer disabled", [&] { sprites[8]->SetEnabled(false); }},
        {"renderer enabled again", [&] { sprites[8]->SetEnabled(true); }},
        {"object deactivated", [&] { sprites[9]->gameObject().SetActive(false); }},
        {"picture cleared", [&] { sprites[10]->sprite.clear(); }},
        {"object destroyed", [&] { DestroyImmediate(&sprites[11]->gameObject()); }},
        {"text changed", [&] { label->text = "收银台"; }},
        {"text emptied", [&] { label->text.clear(); }},
        {"text back", [&] { label->text = "护士站"; }},
        {"object added",
         [&] {
             Sprite("late", "Textures/feet", {1, 1, 0}, 0, true);
         }},
        {"renderer moved under another parent",
         [&] { sprites[12]->gameObject().SetParent(holder); }},
        {"sibling order changed", [&] { sprites[13]->gameObject().SetSiblingIndex(0); }},
        {"parent moved",
         [&] {
             // Neither child is touched itself, yet both move. The label sorts by y, so its place
             // in the order must be worked out again too.
             holder->transform().SetPosition({0, -6, 0});
         }},
    };
    // Both live outside the loop so that they carry what earlier builds left behind. Made inside
    // it, they would be fresh each time and prove nothing.
    WorldDrawCache cache;
    DrawList kept;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        RenderPass::Build(kept, cache);
        list_.Clear();
        RenderPass::Build(list_);
        EXPECT_EQ(Described(kept), Described(list_));
    }
}

// A sprite keeps its mesh while it neither moves nor changes: after each change it must draw as
// a renderer made afresh with the same fields in the same place.
TEST_F(RenderPassTest, KeptSpriteMeshEqualsAFreshRenderersAfterEveryChange) {
    // A root object, like the twin made below, so equal local transforms put both in the same
    // place.
    SpriteRenderer* kept = Sprite("kept", "Textures/box", {1, 2, 0});
    Transform& camera = Camera::main()->transform();
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Changes add up here too: the sprite is still turned, scaled and grey when it gets another
    // picture, which tests the settings in combination.
    const Change changes[] = {
        {"nothing", [] {}},
        {"moved",
         [&] {
             kept->transform().SetPosition({-1, 3, 0});
         }},
        {"turned", [&] { kept->transform().SetLocalRotation(30); }},
        {"scaled",
         [&] {
             // The negative y scale mirrors the sprite, on top of the 30 degree turn before it.
             kept->transform().SetLocalScale({2, -1, 1});
         }},
        {"colour",
         [&] {
             kept->color = {1, 0, 0, 0.5f};
         }},
        {"greyed", [&] { kept->grey = true; }},
        {"flipped", [&] { kept->flipX = true; }},
        {"flipped upside down", [&] { kept->flipY = true; }},
        {"another picture", [&] { kept->sprite = "Textures/feet"; }},
        {"sliced",
         [&] {
             kept->sprite = "Textures/frame";
             kept->drawMode = SpriteDrawMode::Sliced;
         }},
        {"resized",
         [&] {
             kept->size = {3, 0.5f};
         }},
        {"simple again", [&] { kept->drawMode = SpriteDrawMode::Simple; }},
        {"picture redrawn on disk",
         [&] {
             // The file alone would go unnoticed, because metrics are remembered; Clear makes the
             // new 300 x 50 size take effect.
             assets_.Write("Textures/frame.svg", R"(<svg viewBox="0 0 300 50"/>)");
             SpriteMetrics::Clear();
         }},
        {"camera moved",
         [&] {
             // The sprite itself stays as it was, but its place on the screen shifts, so a mesh
             // kept in screen px has to be made again.
             camera.SetPosition({2, -1, -10});
         }},
        {"screen resized", [&] { Screen::Set(600, 800); }},
    };
    DrawList twinList;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        list_.Clear();
        RenderPass::Build(list_);
        // The twin alone, with the kept renderer out of the way.
        kept->SetEnabled(false);
        SpriteRenderer* twin = Sprite("twin", kept->sprite, {});
        Transform& t = twin->transform();
        t.SetLocalPosition(kept->transform().localPosition());
        t.SetLocalRotation(kept->transform().localRotation());
        t.SetLocalScale(kept->transform().localScale());
        // These copies make the twin a fair comparison. A new renderer field that alters the mesh
        // needs a line here as well as an entry among the changes.
        twin->color = kept->color;
        twin->grey = kept->grey;
        twin->flipX = kept->flipX;
        twin->flipY = kept->flipY;
        twin->drawMode = kept->drawMode;
        twin->size = kept->size;
        RenderPass::Build(twinList);
        EXPECT_EQ(Described(list_), Described(twinList));
        // Destroyed at once, so that the next round's build draws the kept sprite alone.
        DestroyImmediate(&twin->gameObject());
        kept->SetEnabled(true);
    }
}

TEST_F(RenderPassTest, SceneFilesNameAMissingPicture) {
    assets_.Write("Scenes/Broken.json", R"({"objects": [{"name": "sp_icon", "components": [
        {"type": "SpriteRenderer", "sprite": "Textures/nothing"}]}]})");
    Log::ResetCounts();
    std::string logged;
    // Gathers log lines, and the catch below adds the exception's text, so the names may turn up
    // in either place.
    Log::SetSink([&](Log::Level, std::string_view line) { logged += line; });
    // A scene naming a missing picture is a broken asset: its load fails, naming it.
    try {
        SceneManager::LoadScene("Broken");
        ADD_FAILURE() << "a scene with a missing picture loaded";
    } catch (const std::exception& e) {
        logged += e.what();
    }
    // The sink writes to the local string, so it has to be taken out before that string goes away.
    Log::SetSink({});
    EXPECT_NE(logged.find("Broken"), std::string::npos) << logged;
    EXPECT_NE(logged.find("no picture at 'Textures/nothing'"), std::string::npos) << logged;
}

}  // namespace
