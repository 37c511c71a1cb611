/*
 * Checks where layout groups and size fitters put their children, and that layout runs again after
 * whatever change needs it. The fixture holds a column of three rectangles on a canvas; a test
 * alters a group or a child, steps a frame and compares canvas bounds. The last test works through
 * a long list of changes and holds three views against one another: sizes worked out afresh, the
 * placement after a normal frame, and the placement after a forced pass.
 */
#include <functional>
#include <sstream>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Canvas bounds of a child as {left, top, width, height} for short expectations.
struct Box {
    float left, top, width, height;
    bool operator==(const Box&) const = default;
};
// Lets GoogleTest print the four numbers when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "{" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << "}";
}
Box BoxOf(RectTransform* rt) {
    const Rect r = rt->canvasBounds();
    // Canvas y grows upwards, so the top edge is the rectangle's y plus its height.
    return {r.x, r.y + r.height, r.width, r.height};
}

class UiLayout : public uitest::UiTest {
  protected:
    // A 400 x 600 column at the canvas centre: left edge 340, top edge 1260.
    void SetUp() override {
        uitest::UiTest::SetUp();
        canvas_ = MakeCanvas("HUD");
        list_ = MakeRect(canvas_, "list", {0, 0}, {400, 600});
        group_ = list_->gameObject().AddComponent<VerticalLayoutGroup>();
        // The first two values are the horizontal padding and the last two the vertical: the inner
        // box is 400 - 20 = 380 wide and 600 - 40 = 560 high.
        group_->padding = {10, 10, 20, 20};
        group_->spacing = 5;
        for (const char* name : {"a", "b", "c"})
            items_.push_back(MakeRect(&list_->gameObject(), name, {0, 0}, {100, 50}));
        // "b" gets a size of its own, so a mix-up in the order changes the positions that follow
        // it.
        items_[1]->SetSizeDelta({200, 80});
    }
    GameObject* canvas_ = nullptr;
    RectTransform* list_ = nullptr;
    VerticalLayoutGroup* group_ = nullptr;
    std::vector<RectTransform*> items_;
};

TEST_F(UiLayout, ColumnFollowsSiblingOrderPaddingAndSpacing) {
    Step();
    // The first top is 1260 - 20 = 1240. Each next one lies lower by the height before it and the
    // spacing: 1240 - 50 - 5 = 1185, then 1185 - 80 - 5 = 1100.
    EXPECT_EQ(BoxOf(items_[0]), (Box{350, 1240, 100, 50}));
    EXPECT_EQ(BoxOf(items_[1]), (Box{350, 1185, 200, 80}));
    EXPECT_EQ(BoxOf(items_[2]), (Box{350, 1100, 100, 50}));
}

TEST_F(UiLayout, ChildMovedToTheFrontLeadsAfterTheNextFrame) {
    Step();
    items_[2]->gameObject().SetSiblingIndex(0);
    Step();
    EXPECT_EQ(BoxOf(items_[2]), (Box{350, 1240, 100, 50}));
    EXPECT_EQ(BoxOf(items_[0]), (Box{350, 1185, 100, 50}));
    EXPECT_EQ(BoxOf(items_[1]), (Box{350, 1130, 200, 80}));
}

TEST_F(UiLayout, InactiveAndIgnoredChildrenLeaveNoGap) {
    items_[0]->gameObject().SetActive(false);
    // This child stays active but takes no place in the column, which is a different path from the
    // hidden one above.
    items_[1]->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    Step();
    EXPECT_EQ(BoxOf(items_[2]), (Box{350, 1240, 100, 50}));
    items_[0]->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(BoxOf(items_[0]), (Box{350, 1240, 100, 50}));
    // "c" now follows "a" directly, 1240 - 50 - 5, since "b" is still ignored.
    EXPECT_EQ(BoxOf(items_[2]), (Box{350, 1185, 100, 50}));
}

struct AlignCase {
    TextAlign align;
    float left;  // of item "a"
    float top;
};

class UiLayoutAlignment : public UiLayout, public ::testing::WithParamInterface<AlignCase> {};

// The block of 50 + 80 + 50 + 2 * 5 = 190 inside an inner 380 x 560 box.
TEST_P(UiLayoutAlignment, PlacesTheBlockInTheFreeSpace) {
    // Changed before the first frame, so the block is laid out with this alignment from the start.
    group_->childAlignment = GetParam().align;
    Step();
    EXPECT_FLOAT_EQ(BoxOf(items_[0]).left, GetParam().left);
    EXPECT_FLOAT_EQ(BoxOf(items_[0]).top, GetParam().top);
}

// Across, "a" is 100 wide in 380, so 280 is free: right is 350 + 280 = 630 and centre 350 + 140 =
// 490. Down, 560 - 190 = 370 is free: middle is 1240 - 185 = 1055 and bottom 1240 - 370 = 870.
INSTANTIATE_TEST_SUITE_P(Ui, UiLayoutAlignment,
                         ::testing::Values(AlignCase{TextAlign::UpperLeft, 350, 1240},
                                           AlignCase{TextAlign::UpperRight, 630, 1240},
                                           AlignCase{TextAlign::MiddleCenter, 490, 1055},
                                           AlignCase{TextAlign::LowerCenter, 490, 870}));

TEST_F(UiLayout, ControlledChildrenTakePreferredOrFullWidth) {
    group_->childControlWidth = true;
    group_->childControlHeight = true;
    // No preferred width is given, so the expected width below is still the 100 the rectangle was
    // made with.
    items_[0]->gameObject().AddComponent<LayoutElement>()->preferredHeight = 70;
    Step();
    EXPECT_EQ(BoxOf(items_[0]), (Box{350, 1240, 100, 70}));
    group_->childForceExpandWidth = true;
    group_->childForceExpandHeight = true;
    Step();
    // The 350 left of the 560 inner height after 70 + 80 + 50 and two gaps is shared out.
    EXPECT_FLOAT_EQ(BoxOf(items_[0]).width, 380);
    EXPECT_NEAR(BoxOf(items_[0]).height, 70 + 350.0f / 3, 1e-3);
    // The bottom edge of the last child meets the bottom of the inner box at 680, so the shares
    // use up the free height exactly.
    EXPECT_NEAR(BoxOf(items_[2]).top - BoxOf(items_[2]).height, 1260 - 600 + 20, 1e-3);
}

TEST_F(UiLayout, RowOfChildrenAndFitterAroundIt) {
    RectTransform* row = MakeRect(canvas_, "row", {0, -700}, {10, 10});
    auto* h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->padding = {5, 5, 5, 5};
    h->childAlignment = TextAlign::MiddleCenter;
    auto* fitter = row->gameObject().AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* x = MakeRect(&row->gameObject(), "x", {0, 0}, {60, 40});
    RectTransform* y = MakeRect(&row->gameObject(), "y", {0, 0}, {80, 20});
    Step();
    // Along the row the widths, the gap and the padding add up to 160; across it the tallest child
    // counts, 40 + 10 = 50. The 10 x 10 it was made with is replaced.
    EXPECT_EQ(row->size(), (Vec2{5 + 60 + 10 + 80 + 5, 5 + 40 + 5}));
    // The row is centred on x = 540 and y = 260.
    EXPECT_EQ(BoxOf(x), (Box{540 - 80 + 5, 260 + 25 - 5, 60, 40}));
    // Its left edge comes after the padding, "x" and the gap: 5 + 60 + 10 = 75. At 20 high it is
    // centred on 260, so its top is at 270.
    EXPECT_EQ(BoxOf(y), (Box{540 - 80 + 75, 260 + 10, 80, 20}));
    y->gameObject().SetActive(false);
    Step();
    // The hidden child takes its gap along: 5 + 60 + 5 = 70. The height stays because "x" was the
    // taller one.
    EXPECT_EQ(row->size(), (Vec2{70, 50}));
}

TEST_F(UiLayout, NestedGroupsReportTheirPreferredSize) {
    group_->childControlHeight = true;
    // A row with two 30-high children inside the column is as high as its tallest child.
    RectTransform* row = MakeRect(&list_->gameObject(), "row", {0, 0}, {300, 5});
    auto* h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->padding = {0, 0, 4, 4};
    MakeRect(&row->gameObject(), "r1", {0, 0}, {30, 30});
    MakeRect(&row->gameObject(), "r2", {0, 0}, {30, 30});
    Step();
    // 30 for the children and 4 + 4 of padding. The column controls heights, so the row's own 5
    // gives way to what its group reports.
    EXPECT_FLOAT_EQ(row->size().y, 38);
    // The row is the fourth child and starts below "a", "b" and "c" and the three gaps, at 1045.
    EXPECT_FLOAT_EQ(BoxOf(row).top, 1240 - 50 - 5 - 80 - 5 - 50 - 5);
}

// Where every rectangle under `object` stands, as its fields and Transform hold them (read
// without bringing anything in line, so a pass that did not run shows).
void Placed(const GameObject& object, std::ostringstream& out) {
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        const Vec3 p = object.transform().localPosition();
        out << object.name() << " " << p.x << "," << p.y << " " << rt->sizeDelta().x << ","
            << rt->sizeDelta().y << "\n";
    }
    // Children are written in sibling order, so a change of order alone also changes the text.
    for (const auto& child : object.children())
        Placed(*child, out);
}
std::string Placed(const GameObject& root) {
    std::ostringstream out;
    Placed(root, out);
    return out.str();
}

// A rectangle's size worked out from its anchors and its parents' on the spot, to hold against
// the size it keeps between changes.
Vec2 FreshSize(const GameObject& object) {
    const GameObject* parent = object.parent();
    // A canvas with no canvas above it has its size from the screen and not from anchors, which
    // ends the recursion.
    if (object.GetComponent<Canvas>() != nullptr &&
        (parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr))
        return object.GetComponent<Canvas>()->size();
    // Objects without a rectangle are passed over, so the nearest ancestor that has one sets the
    // outer size.
    while (parent != nullptr && parent->GetComponent<RectTransform>() == nullptr)
        parent = parent->parent();
    const Vec2 outer = parent != nullptr ? FreshSize(*parent) : Vec2{};
    const auto* rt = object.GetComponent<RectTransform>();
    // The anchors' span takes its share of the outer size and sizeDelta is added: anchors from
    // 0.25 to 1 in an outer width of 1080 with a sizeDelta of 0 give 810. The object itself must
    // have a RectTransform.
    return {(rt->anchorMax().x - rt->anchorMin().x) * outer.x + rt->sizeDelta().x,
            (rt->anchorMax().y - rt->anchorMin().y) * outer.y + rt->sizeDelta().y};
}
void ExpectFreshSizes(const GameObject& object) {
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        const Vec2 fresh = FreshSize(object);
        EXPECT_EQ(rt->size().x, fresh.x) << object.name();
        EXPECT_EQ(rt->size().y, fresh.y) << object.name();
    }
    for (const auto& child : object.children())
        ExpectFreshSizes(*child);
}

// Layout is skipped on frames where nothing under a canvas changed; each change here must
// still be laid out on the next frame just as a forced pass over everything lays it out.
TEST_F(UiLayout, EveryKindOfChangeIsLaidOutOnTheNextFrame) {
    // The changes run in this order on one canvas and build on each other; later ones use the row
    // and the panel that earlier ones made, so they cannot be reordered freely.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    RectTransform* stretched = nullptr;
    RectTransform* row = nullptr;
    const Change changes[] = {
        {"a child resized",
         [&] {
             items_[1]->SetSizeDelta({200, 120});
         }},
        {"a child hidden", [&] { items_[0]->gameObject().SetActive(false); }},
        {"a child shown again", [&] { items_[0]->gameObject().SetActive(true); }},
        {"the parent resized",
         [&] {
             list_->SetSizeDelta({400, 800});
         }},
        {"a child added",
         [&] {
             MakeRect(&list_->gameObject(), "d", {0, 0}, {60, 60});
         }},
        {"a child moved to the front", [&] { items_[2]->gameObject().SetSiblingIndex(0); }},
        {"the column moved by its Transform",
         [&] {
             list_->transform().SetLocalPosition({5, 5, 0});
         }},
        {"the group's spacing set in place", [&] { group_->spacing = 25; }},
        {"a preferred height set in place",
         [&] {
             group_->childControlHeight = true;
             items_[0]->gameObject().AddComponent<LayoutElement>()->preferredHeight = 70;
         }},
        {"the preferred height changed in place",
         [&] { items_[0]->GetComponent<LayoutElement>()->preferredHeight = 90; }},
        {"the group disabled, then a child resized",
         [&] {
             group_->SetEnabled(false);
             items_[1]->SetSizeDelta({10, 10});
         }},
        {"the group enabled again", [&] { group_->SetEnabled(true); }},
        {"a fitted row gets a child",
         [&] {
             row = MakeRect(canvas_, "row", {0, -700}, {10, 10});
             row->gameObject().AddComponent<HorizontalLayoutGroup>();
             auto* fitter = row->gameObject().AddComponent<ContentSizeFitter>();
             fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
             MakeRect(&row->gameObject(), "x", {0, 0}, {60, 40});
         }},
        {"the row's child grows",
         [&] {
             row->gameObject().FindChild("x")->GetComponent<RectTransform>()->SetSizeDelta(
                 {90, 40});
         }},
        {"a stretched panel",
         [&] {
             stretched = MakeRect(canvas_, "panel", {0, 0}, {0, 0});
             // With a sizeDelta of zero these anchors make the panel exactly as large as the
             // canvas, so it follows the screen and its parent from here on.
             stretched->SetAnchors({0, 0}, {1, 1});
             MakeRect(&stretched->gameObject(), "corner", {0, 0}, {20, 20})
                 ->SetAnchors({1, 1}, {1, 1});
         }},
        {"a child moved into the stretched panel",
         [&] { items_[2]->gameObject().SetParent(&stretched->gameObject(), false); }},
        {"the stretched panel narrowed",
         [&] {
             stretched->SetAnchors({0.25f, 0}, {1, 1});
         }},
        {"the stretched panel moved into the column",
         [&] { stretched->gameObject().SetParent(&list_->gameObject(), false); }},
        {"the screen resized", [&] { Screen::Set(1440, 1920); }},
    };
    // Settles the starting layout, so the first change is not laid out merely because nothing had
    // been yet.
    Step();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::string before = Placed(*canvas_);
        change.apply();
        // Runs before the frame on purpose: a size asked for right after a change must already be
        // right, without waiting for layout.
        ExpectFreshSizes(*canvas_);
        Step();
        // Taken before the forced pass, which would otherwise repair a layout that the frame had
        // skipped.
        const std::string stepped = Placed(*canvas_);
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(stepped, Placed(*canvas_));
        // Without this a change that has no effect would pass the check above and prove nothing.
        EXPECT_NE(before, Placed(*canvas_)) << "the change moved nothing";
    }
}

}  // namespace
