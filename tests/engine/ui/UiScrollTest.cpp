#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A 400 x 600 list at the screen centre (top edge at y = 1260) holding ten 100-high rows, the
// second of them a button.
class UiScroll : public uitest::UiTest {
  protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        GameObject* canvas = MakeCanvas("HUD");
        view_ = MakeImage(canvas, "view_list", {0, 0}, {400, 600});
        view_->gameObject().AddComponent<RectMask2D>();
        scroll_ = view_->gameObject().AddComponent<ScrollRect>();
        content_ = MakeRect(&view_->gameObject(), "Content", {0, 0}, {400, 0});
        content_->SetAnchors({0, 1}, {1, 1});
        content_->SetPivot({0.5f, 1});
        content_->SetSizeDelta({0, 0});
        content_->SetAnchoredPosition({0, 0});
        content_->gameObject().AddComponent<VerticalLayoutGroup>();
        content_->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        scroll_->content = content_;
        for (int i = 0; i < 10; ++i) {
            Image* row =
                MakeImage(&content_->gameObject(), "row" + std::to_string(i), {0, 0}, {400, 100});
            row->sprite = "";
            rows_.push_back(row);
        }
        button_ = rows_[1]->gameObject().AddComponent<Button>();
        button_->onClick.AddListener([this] { ++clicks_; });
        Step();
    }
    float ContentTop() { return content_->canvasBounds().y + content_->canvasBounds().height; }
    // The mouse resting at `at` while the wheel turns `notches` (< 0 towards the player).
    void Wheel(Vec2 at, float notches) {
        Input::BeginFrame();
        Input::SetMousePosition(at);
        Input::AddMouseScroll({0, notches});
        engine_.Step(uitest::kFrame);
    }

    Image* view_ = nullptr;
    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    std::vector<Image*> rows_;
    Button* button_ = nullptr;
    int clicks_ = 0;
    const Vec2 kOnButton{540, 1260 - 150};
};

TEST_F(UiScroll, RowsOutsideTheViewportAreClipped) {
    const DrawList list = Draw();
    const auto& items = list.items();
    // Background, clip, six visible rows, end of clip.
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].kind, DrawList::Kind::Mesh);
    ASSERT_EQ(items[1].kind, DrawList::Kind::ClipPush);
    EXPECT_EQ(items[1].clip, (Rect{340, 1920 - 1260, 400, 600}));
    for (size_t i = 2; i < 8; ++i)
        EXPECT_EQ(items[i].kind, DrawList::Kind::Mesh);
    EXPECT_EQ(items[8].kind, DrawList::Kind::ClipPop);
    // A row clipped from view does not catch the pointer either.
    EXPECT_EQ(HitAt({540, 1260 - 650}), "");
    EXPECT_EQ(HitAt({540, 1260 - 550}), "row5");
}

TEST_F(UiScroll, DragMovesTheContentAndStopsAtBothEnds) {
    scroll_->inertia = false;
    Drag({540, 900}, {540, 1200});
    EXPECT_FLOAT_EQ(ContentTop(), 1260 + 300);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.25f, 1e-5);
    Drag({540, 700}, {540, 1200});
    // 1000 of content in 600 of view: 400 is as far as it goes.
    Step();
    EXPECT_FLOAT_EQ(ContentTop(), 1260 + 400);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0, 1e-5);
    // Dragging back moves at once, from where the content stands (in two steps, each past
    // the drag threshold, so none of the way is spent reaching it).
    Drag({540, 1200}, {540, 1100}, 2);
    EXPECT_FLOAT_EQ(ContentTop(), 1260 + 300);
    Drag({540, 1200}, {540, 700});
    Step();
    EXPECT_FLOAT_EQ(ContentTop(), 1260);
    // Sideways does nothing on a vertical list.
    Drag({500, 960}, {700, 960});
    EXPECT_FLOAT_EQ(content_->canvasBounds().x, 340);
}

TEST_F(UiScroll, ReleasedContentGlidesThenRestsInsideTheEnds) {
    Press({540, 700});
    for (int i = 1; i <= 4; ++i)
        MoveTo({540, 700 + 40.0f * i});
    Release({540, 860});
    const float released = ContentTop();
    EXPECT_GT(scroll_->velocity().y, 0);
    Step(5);
    EXPECT_GT(ContentTop(), released);
    Step(600);
    EXPECT_EQ(scroll_->velocity(), (Vec2{0, 0}));
    EXPECT_LE(ContentTop(), 1260 + 400);
    EXPECT_GE(ContentTop(), 1260);
}

TEST_F(UiScroll, AListAtRestClampsAgainWhenItsRowsGo) {
    scroll_->inertia = false;
    Drag({540, 700}, {540, 1200});
    Step(3);
    ASSERT_FLOAT_EQ(ContentTop(), 1260 + 400);
    // Four rows fewer: 600 of content fits the view, so it goes back to the top.
    for (int i = 6; i < 10; ++i)
        Destroy(&rows_[i]->gameObject());
    Step(3);
    EXPECT_FLOAT_EQ(ContentTop(), 1260);
}

TEST_F(UiScroll, ADragStartedOnAButtonScrollsInsteadOfClicking) {
    Press(kOnButton);
    EXPECT_TRUE(button_->isPointerDown());
    for (int i = 1; i <= 5; ++i)
        MoveTo(kOnButton + Vec2{0, 20.0f * i});
    // Past the threshold the button lets go at once.
    EXPECT_FALSE(button_->isPointerDown());
    Release(kOnButton + Vec2{0, 100});
    EXPECT_EQ(clicks_, 0);
    EXPECT_GT(ContentTop(), 1260);
    scroll_->StopMovement();
    scroll_->SetVerticalNormalizedPosition(1);
    Step();
    // A small wobble stays a click.
    Press(kOnButton);
    MoveTo(kOnButton + Vec2{5, 5});
    Release(kOnButton + Vec2{5, 5});
    EXPECT_EQ(clicks_, 1);
}

TEST_F(UiScroll, ShortContentSitsAtTheTop) {
    for (int i = 3; i < 10; ++i)
        rows_[i]->gameObject().SetActive(false);
    Step();
    Drag({540, 900}, {540, 1000});
    Step();
    EXPECT_FLOAT_EQ(ContentTop(), 1260);
    EXPECT_FLOAT_EQ(content_->size().y, 300);
}

TEST_F(UiScroll, TheWheelOverTheListScrollsItWithinItsEnds) {
    const float step = scroll_->scrollSensitivity;
    Wheel({540, 960}, -1);
    EXPECT_FLOAT_EQ(ContentTop(), 1260 + step);
    Wheel(kOnButton, -3);  // over a button inside: the list still scrolls
    EXPECT_FLOAT_EQ(ContentTop(), 1260 + 400);
    EXPECT_EQ(clicks_, 0);
    Wheel({540, 960}, 0.5f);  // a touchpad's part of a notch
    EXPECT_FLOAT_EQ(ContentTop(), 1260 + 400 - step / 2);
    Wheel({100, 100}, 10);  // beside the list
    EXPECT_FLOAT_EQ(ContentTop(), 1260 + 400 - step / 2);
    Wheel({540, 960}, 10);
    EXPECT_FLOAT_EQ(ContentTop(), 1260);
}

TEST_F(UiScroll, SidewaysListStopsAtItsLeftAndRightEnds) {
    // A 400-wide strip of six 150-wide cards (900 in all) below the vertical list.
    GameObject* canvas = view_->gameObject().parent();
    Image* strip = MakeImage(canvas, "view_cards", {0, -500}, {400, 200});
    strip->gameObject().AddComponent<RectMask2D>();
    auto* cards = strip->gameObject().AddComponent<ScrollRect>();
    cards->horizontal = true;
    cards->vertical = false;
    cards->inertia = false;
    RectTransform* row = MakeRect(&strip->gameObject(), "Content", {0, 0}, {0, 200});
    row->SetAnchors({0, 0}, {0, 1});
    row->SetPivot({0, 0.5f});
    row->SetSizeDelta({0, 0});
    row->SetAnchoredPosition({0, 0});
    row->gameObject().AddComponent<HorizontalLayoutGroup>();
    row->gameObject().AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 6; ++i)
        MakeImage(&row->gameObject(), "card" + std::to_string(i), {0, 0}, {150, 200});
    cards->content = row;
    Step();
    EXPECT_FLOAT_EQ(row->size().x, 900);
    const float left = 340;  // the strip's left edge
    Drag({700, 460}, {600, 460}, 2);
    EXPECT_FLOAT_EQ(row->canvasBounds().x, left - 100);
    Drag({700, 460}, {100, 460}, 2);
    Step();
    EXPECT_FLOAT_EQ(row->canvasBounds().x, left - 500);
    EXPECT_NEAR(cards->horizontalNormalizedPosition(), 1, 1e-5);
    Drag({400, 460}, {1000, 460}, 2);
    Step();
    EXPECT_FLOAT_EQ(row->canvasBounds().x, left);
    // The wheel turned towards the player shows the cards to the right.
    Wheel({540, 460}, -1);
    EXPECT_FLOAT_EQ(row->canvasBounds().x, left - cards->scrollSensitivity);
    // The vertical list above did not move.
    EXPECT_FLOAT_EQ(ContentTop(), 1260);
}

}  // namespace
