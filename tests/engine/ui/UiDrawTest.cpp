/*
 * Lays out small canvases, takes the DrawList that Draw() returns and checks what it holds: quads
 * in screen pixels, sliced borders, text runs, order and alpha. The fixture points Resources at
 * the real asset folder, since sprite sizes and borders are read from there. Most tests pick the
 * mesh items out with Meshes() and follow firstVertex into the list's shared vertex array; the
 * text test reads its runs through the list instead.
 */
#include "UiTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/render/SpriteMetrics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Half the reference size: half a screen pixel per canvas unit.
class UiDraw : public uitest::UiTest {
  protected:
    UiDraw() : uitest::UiTest(540, 960) {}
    void SetUp() override {
        uitest::UiTest::SetUp();
        // The resource root is global, so it is remembered here and put back in TearDown.
        previousRoot_ = Resources::root();
        Resources::SetRoot(ACORN_ASSETS_DIR);
        // Metrics kept from another root would give wrong sizes and borders, so they are dropped
        // after each switch of root.
        SpriteMetrics::Clear();
        canvas_ = MakeCanvas("HUD");
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot_);
        SpriteMetrics::Clear();
    }
    // The pointers lead into the list's own items, so the list must outlive the result. That is
    // why the tests hold Draw()'s return value in a local first.
    static std::vector<const DrawList::Item*> Meshes(const DrawList& list) {
        std::vector<const DrawList::Item*> out;
        for (const auto& item : list.items()) {
            if (item.kind == DrawList::Kind::Mesh)
                out.push_back(&item);
        }
        return out;
    }
    std::filesystem::path previousRoot_;
    GameObject* canvas_ = nullptr;
};

TEST_F(UiDraw, ImageQuadInScreenPixelsFromTheTopLeft) {
    Image* image = MakeImage(canvas_, "i_icon", {100, 200}, {200, 100});
    image->sprite = "Textures/UI/Window/lock";
    image->color = {1, 0.5f, 0.25f, 0.8f};
    image->grey = true;
    const DrawList list = Draw();
    auto meshes = Meshes(list);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->texture.path(), "Textures/UI/Window/lock");
    EXPECT_TRUE(meshes[0]->grey);
    ASSERT_EQ(meshes[0]->vertexCount, 4u);
    // Centre (640, 1160) on the canvas is (320, 380) on the screen, top-left origin.
    const DrawVertex* v = &list.vertices()[meshes[0]->firstVertex];
    // At half a pixel per unit the 200 x 100 image is 100 x 50 pixels: 320 - 50 = 270 and 380 - 25
    // = 355. Vertex 0 is the top-left corner and vertex 2 the bottom-right one, at (370, 405).
    EXPECT_EQ(v[0].position, (Vec2{270, 355}));
    EXPECT_EQ(v[2].position, (Vec2{370, 405}));
    EXPECT_EQ(v[0].uv, (Vec2{0, 0}));
    EXPECT_EQ(v[2].uv, (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(v[0].color.a, 0.8f);
}

TEST_F(UiDraw, NativeSizeAndSlicedBorders) {
    // button_green is 280 x 116 with a border of 48 (left, top, right) and 52 (bottom).
    Image* image = MakeImage(canvas_, "bt_buy", {0, 0}, {10, 10});
    image->sprite = "Textures/UI/Window/button_green";
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vec2{280, 116}));
    image->type = ImageType::Sliced;
    // Only the width doubles. The height of 116 still has room for the top and bottom borders, 48
    // + 52 = 100.
    image->rectTransform()->SetSizeDelta({560, 116});
    const DrawList list = Draw();
    auto meshes = Meshes(list);
    ASSERT_EQ(meshes.size(), 1u);
    // Nine quads of four vertices, one for each cell of the three by three grid.
    ASSERT_EQ(meshes[0]->vertexCount, 36u);
    // The top-left corner quad keeps 48 canvas units (24 pixels) whatever the width.
    const DrawVertex* v = &list.vertices()[meshes[0]->firstVertex];
    // Two passes are needed: the second smallest x can be told apart only once the smallest is
    // final. The 0.01 margin keeps vertices on the same edge from counting as the second column.
    float minX = 1e9f, secondX = 1e9f;
    for (uint32_t i = 0; i < meshes[0]->vertexCount; ++i)
        minX = std::min(minX, v[i].position.x);
    for (uint32_t i = 0; i < meshes[0]->vertexCount; ++i) {
        if (v[i].position.x > minX + 0.01f)
            secondX = std::min(secondX, v[i].position.x);
    }
    // 560 units are 280 pixels around the screen centre at 270, so the left edge is 140 pixels to
    // its left.
    EXPECT_FLOAT_EQ(minX, 270 - 140);
    EXPECT_FLOAT_EQ(secondX - minX, 24);
}

TEST_F(UiDraw, TextRunFollowsTheRectangleAndScale) {
    RectTransform* rt = MakeRect(canvas_, "t_money", {-200, 0}, {300, 80});
    auto* text = rt->gameObject().AddComponent<Text>();
    text->text = "橡子 <color=#77AD06>120</color>";
    text->fontSize = 40;
    text->alignment = TextAlign::MiddleLeft;
    text->color = {0.2f, 0.1f, 0.1f, 1};
    rt->transform().SetLocalScale({1.5f, 1.5f, 1});
    const DrawList list = Draw();
    ASSERT_EQ(list.items().size(), 1u);
    const TextRun& run = list.text(list.items()[0]);
    // The markup stays in the run's text, and the rich flag tells that it holds tags.
    EXPECT_EQ(run.text, text->text);
    // Both the object's scale and the canvas scale go into the font size: 40 * 1.5 * 0.5 = 30
    // pixels.
    EXPECT_FLOAT_EQ(run.fontSize, 40 * 1.5f * 0.5f);
    EXPECT_EQ(run.align, TextAlign::MiddleLeft);
    EXPECT_TRUE(run.rich);
    // 450 x 120 canvas units around (340, 960): 225 x 60 pixels around (170, 480).
    EXPECT_EQ(run.box, (Rect{170 - 112.5f, 480 - 30, 225, 60}));
    text->grey = true;
    const DrawList greyList = Draw();
    const Color g = greyList.text(greyList.items()[0]).color;
    // Equal channels show that grey text has its colour turned grey in the run itself, while a
    // grey image carries a flag on its item.
    EXPECT_FLOAT_EQ(g.r, g.g);
    EXPECT_FLOAT_EQ(g.g, g.b);
}

TEST_F(UiDraw, SiblingOrderIsDrawingOrder) {
    MakeImage(canvas_, "first", {0, 0}, {100, 100})->sprite = "Textures/UI/Window/lock";
    MakeImage(canvas_, "second", {0, 0}, {100, 100})->sprite = "Textures/UI/Window/frame";
    // "second" was created last and would be drawn last; at index 0 it goes behind "first".
    canvas_->FindChild("second")->SetSiblingIndex(0);
    const DrawList list = Draw();
    auto meshes = Meshes(list);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0]->texture.path(), "Textures/UI/Window/frame");
    EXPECT_EQ(meshes[1]->texture.path(), "Textures/UI/Window/lock");
}

// One pair of nested groups: `outer` and `inner` are their alphas, and the flag is set on the
// inner group.
struct AlphaCase {
    const char* name;
    float outer;
    float inner;
    bool innerIgnoresParents;
    float expected;  // vertex alpha of a 0.8 image
};

class UiGroupAlpha : public UiDraw, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(UiGroupAlpha, MultipliesDownTheTree) {
    const AlphaCase& c = GetParam();
    RectTransform* outer = MakeRect(canvas_, "outer", {0, 0}, {400, 400});
    outer->gameObject().AddComponent<CanvasGroup>()->alpha = c.outer;
    RectTransform* inner = MakeRect(&outer->gameObject(), "inner", {0, 0}, {400, 400});
    auto* group = inner->gameObject().AddComponent<CanvasGroup>();
    group->alpha = c.inner;
    group->ignoreParentGroups = c.innerIgnoresParents;
    Image* image = MakeImage(&inner->gameObject(), "image", {0, 0}, {100, 100});
    image->color.a = 0.8f;
    const DrawList list = Draw();
    auto meshes = Meshes(list);
    // A wholly transparent image leaves no mesh in the list at all, so there is no vertex to look
    // at.
    if (c.expected == 0) {
        EXPECT_TRUE(meshes.empty());
        return;
    }
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_FLOAT_EQ(list.vertices()[meshes[0]->firstVertex].color.a, c.expected);
}

// Nested gives 0.8 * 0.5 * 0.5 = 0.2, and IgnoringParents skips the outer factor for 0.8 * 0.5 =
// 0.4. The last case marks the limit of ignoring: an outer alpha of 0 hides the image even then,
// though the inner group alone would give 0.8.
INSTANTIATE_TEST_SUITE_P(Ui, UiGroupAlpha,
                         ::testing::Values(AlphaCase{"Opaque", 1, 1, false, 0.8f},
                                           AlphaCase{"Nested", 0.5f, 0.5f, false, 0.2f},
                                           AlphaCase{"IgnoringParents", 0.5f, 0.5f, true, 0.4f},
                                           AlphaCase{"HiddenParent", 0, 1, false, 0},
                                           AlphaCase{"HiddenParentIgnored", 0, 1, true, 0}),
                         [](const ::testing::TestParamInfo<AlphaCase>& p) {
                             // GoogleTest makes this part of the test's name, so the names must be
                             // unique and free of spaces.
                             return std::string(p.param.name);
                         });

TEST_F(UiDraw, CanvasesDrawInSortingOrder) {
    GameObject* top = MakeCanvas("Setting", 5);
    // The image on the upper canvas is made before the one below it, so the order of making the
    // images cannot give the expected result.
    MakeImage(top, "over", {0, 0}, {100, 100})->sprite = "Textures/UI/Window/frame";
    MakeImage(canvas_, "under", {0, 0}, {100, 100})->sprite = "Textures/UI/Window/lock";
    const DrawList list = Draw();
    auto meshes = Meshes(list);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0]->texture.path(), "Textures/UI/Window/lock");
    EXPECT_EQ(meshes[1]->texture.path(), "Textures/UI/Window/frame");
}

}  // namespace
