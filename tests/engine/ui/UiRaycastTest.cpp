/*
 * Checks which object a pointer hits on stacked canvases, and what follows for clicks and for the
 * game world behind the UI. Table cases build the same stack of images, alter one thing and ask
 * for the topmost name; a longer test makes its changes one after another on a single stack, to
 * catch targets kept too long. Further tests put a filter with a hole over buttons, and hold a
 * pointer down while the UI beneath it changes.
 */
#include <functional>

#include "UiTestSupport.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiRaycaster.h"

using namespace engine;

namespace {

// Two canvases over the screen centre (540, 960): "Low" (order 0) holds a large "Back" image
// and, as its later sibling, a smaller "Front" inside a "Holder"; "High" (order 1, enabled
// first) holds "Top", inactive unless a case shows it.
struct Stack {
    GameObject* high;
    GameObject* low;
    Image* back;
    GameObject* holder;
    Image* front;
    Image* top;
};

// `setup` may be null for the unchanged stack, and an empty `expected` means that nothing is hit.
struct HitCase {
    const char* name;
    std::function<void(Stack&)> setup;
    Vec2 point;
    const char* expected;
};

class UiHitOrder : public uitest::UiTest, public ::testing::WithParamInterface<HitCase> {
  protected:
    Stack Build() {
        Stack s{};
        // Made before "Low" on purpose: a raycast that went by the order of enabling would then
        // differ from one that goes by sorting order.
        s.high = MakeCanvas("High", 1);
        s.top = MakeImage(s.high, "Top", {0, 0}, {100, 100});
        s.top->gameObject().SetActive(false);
        s.low = MakeCanvas("Low", 0);
        s.back = MakeImage(s.low, "Back", {0, 0}, {400, 400});
        s.holder = &MakeRect(s.low, "Holder", {0, 0}, {200, 200})->gameObject();
        s.front = MakeImage(s.holder, "Front", {0, 0}, {200, 200});
        return s;
    }
};

TEST_P(UiHitOrder, TopmostTargetUnderThePointer) {
    const HitCase& c = GetParam();
    Stack s = Build();
    if (c.setup)
        c.setup(s);
    EXPECT_EQ(HitAt(c.point), c.expected);
}

const Vec2 kCentre{540, 960};

// "Front" reaches 100 from the centre and "Back" 200, so a point 150 to the side meets only "Back"
// and one 250 to the side meets neither. The group cases show that blocksRaycasts lets the pointer
// through, while an alpha of 0 does not.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiHitOrder,
    ::testing::Values(
        HitCase{"LaterSiblingOnTop", nullptr, kCentre, "Front"},
        HitCase{"OutsideTheSmallOneTheLargeOne", nullptr, {540 + 150, 960}, "Back"},
        HitCase{"OutsideEverything", nullptr, {540 + 250, 960}, ""},
        HitCase{"HigherCanvasWinsThoughEnabledFirst",
                [](Stack& s) { s.top->gameObject().SetActive(true); }, kCentre, "Top"},
        HitCase{"SiblingMovedBehind", [](Stack& s) { s.holder->SetSiblingIndex(0); }, kCentre,
                "Back"},
        HitCase{"RaycastTargetOff", [](Stack& s) { s.front->raycastTarget = false; }, kCentre,
                "Back"},
        HitCase{"DisabledGraphic", [](Stack& s) { s.front->SetEnabled(false); }, kCentre, "Back"},
        HitCase{"InactiveParent", [](Stack& s) { s.holder->SetActive(false); }, kCentre, "Back"},
        HitCase{"GroupNotBlocking",
                [](Stack& s) { s.holder->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
                kCentre, "Back"},
        HitCase{"GroupOnCanvasBlocksNothingBelow",
                [](Stack& s) { s.low->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
                kCentre, ""},
        HitCase{"ChildGroupIgnoringParents",
                [](Stack& s) {
                    s.holder->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                    auto* own = s.front->gameObject().AddComponent<CanvasGroup>();
                    // The image's own group stops the search upwards, so the holder's setting no
                    // longer reaches it.
                    own->ignoreParentGroups = true;
                },
                kCentre, "Front"},
        HitCase{"TransparentStillCatches",
                [](Stack& s) { s.holder->AddComponent<CanvasGroup>()->alpha = 0; }, kCentre,
                "Front"},
        HitCase{"ScaledDown",
                [](Stack& s) {
                    // At half scale "Front" reaches only 50 from the centre, so the point 80 away
                    // passes it by.
                    s.holder->transform().SetLocalScale({0.5f, 0.5f, 1});
                },
                {540 + 80, 960},
                "Back"},
        HitCase{"MaskClipsChildOutsideIt",
                [](Stack& s) {
                    s.holder->AddComponent<RectMask2D>();
                    // The grown image reaches 190 and would cover the point at 150, but the
                    // holder's mask ends at 100.
                    s.front->rectTransform()->SetSizeDelta({380, 380});
                },
                {540 + 150, 960},
                "Back"}),
    [](const ::testing::TestParamInfo<HitCase>& p) { return std::string(p.param.name); });

// The targets of a settled canvas are kept between raycasts; each change here, made in place
// under a still pointer and with no frame in between, must reach the next raycast (the bot
// looks several times in one frame, a window may open under a held finger).
TEST_F(UiHitOrder, KeptTargetsFollowEveryChangeUnderAStillPointer) {
    Stack s = Build();
    auto* group = s.holder->AddComponent<CanvasGroup>();
    GameObject* window = nullptr;
    // The changes add up: each one is applied to what the ones before it left behind, and
    // `expected` holds for that state.
    struct Change {
        const char* what;
        std::function<void()> apply;
        Vec2 point;
        const char* expected;
    };
    const Change changes[] = {
        {"nothing changed", [] {}, kCentre, "Front"},
        {"raycast target off in place", [&] { s.front->raycastTarget = false; }, kCentre, "Back"},
        {"raycast target on again", [&] { s.front->raycastTarget = true; }, kCentre, "Front"},
        {"the group stops raycasts in place", [&] { group->blocksRaycasts = false; }, kCentre,
         "Back"},
        {"a child group that ignores it added",
         [&] { s.front->gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true; },
         kCentre, "Front"},
        {"the groups block again", [&] { group->blocksRaycasts = true; }, kCentre, "Front"},
        {"a window opens under the pointer",
         [&] {
             // It becomes the last child of "Low", after the holder, so it lies over "Front".
             window = &MakeImage(s.low, "Window", {0, 0}, {300, 300})->gameObject();
         },
         kCentre, "Window"},
        {"the window is hidden", [&] { window->SetActive(false); }, kCentre, "Front"},
        {"the holder moved off by its Transform",
         [&] {
             // "Front" now spans x from 1040 to 1240, clear of the point at 540, and "Back" shows
             // again.
             s.holder->transform().SetLocalPosition({600, 0, 0});
         },
         kCentre, "Back"},
        {"the holder's image grown back over the point",
         [&] {
             // Around its new centre at 1140 the image reaches 700 to each side, from 440, so it
             // covers the point once more.
             s.front->rectTransform()->SetSizeDelta({1400, 200});
         },
         kCentre, "Front"},
        {"a higher canvas shown", [&] { s.top->gameObject().SetActive(true); }, kCentre, "Top"},
        {"the higher canvas sorted below in place",
         [&] { s.high->GetComponent<Canvas>()->sortingOrder = -1; }, kCentre, "Front"},
        {"the screen widened", [&] { Screen::Set(2160, 1920); }, kCentre, ""},
    };
    // Settled first, so the targets are kept from the first raycast on.
    HitAt(kCentre);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        // Must come before HitAt, which lets a frame's layout run first and would hide targets
        // that were out of date until then.
        const RaycastResult hit = UiRaycaster::Raycast(change.point);
        EXPECT_EQ(hit ? hit.gameObject->name() : std::string(), change.expected);
        // The same after the next frame's layout, and from the walk that lists every hit.
        EXPECT_EQ(HitAt(change.point), change.expected);
        const auto all = UiRaycaster::RaycastAll(change.point);
        // The list begins with the topmost hit, so its front must agree with the single raycast.
        EXPECT_EQ(all.empty() ? std::string() : all.front().gameObject->name(), change.expected);
    }
}

// Lets the pointer through inside `hole`, as the tutorial overlay does around its highlight.
class HoleFilter : public Component, public ICanvasRaycastFilter {
  public:
    Ref<RectTransform> hole;
    bool IsRaycastLocationValid(Vec2 screen) const override {
        // True means that the graphic takes the pointer. With no hole set it takes it everywhere;
        // with one, only outside the hole.
        return !hole || !hole->ContainsScreenPoint(screen);
    }
};

class UiRaycastFilter : public uitest::UiTest {};

TEST_F(UiRaycastFilter, TouchesPassOnlyThroughTheHole) {
    GameObject* canvas = MakeCanvas("HUD");
    Image* ok = MakeImage(canvas, "bt_ok", {0, -300}, {200, 100});
    Image* other = MakeImage(canvas, "bt_other", {0, 300}, {200, 100});
    int okClicks = 0;
    int otherClicks = 0;
    ok->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++okClicks; });
    other->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++otherClicks; });
    // As the last child, and as large as the canvas, it lies in front of both buttons.
    Image* overlay = MakeImage(canvas, "eventPenetrate", {0, 0}, {1080, 1920});
    overlay->color = {0, 0, 0, 0.47f};
    auto* filter = overlay->gameObject().AddComponent<HoleFilter>();

    // No hole yet: the overlay takes every touch.
    EXPECT_EQ(HitAt({540, 660}), "eventPenetrate");
    filter->hole = ok->rectTransform();
    EXPECT_EQ(HitAt({540, 660}), "bt_ok");
    // "bt_ok" spans x from 440 to 640 and y from 610 to 710. The point (639, 709) is just inside
    // the hole, and 641 in the next check just outside.
    EXPECT_EQ(HitAt({540 + 99, 660 + 49}), "bt_ok");
    EXPECT_EQ(HitAt({540 + 101, 660}), "eventPenetrate");
    EXPECT_EQ(HitAt({540, 1260}), "eventPenetrate");

    Tap({540, 660});
    // This tap lands on the second button's place but outside the hole, so the overlay must
    // swallow it and the count stay at 0.
    Tap({540, 1260});
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(UiRaycastFilter, FilterOnAParentCoversItsChildren) {
    GameObject* canvas = MakeCanvas("HUD");
    Image* below = MakeImage(canvas, "below", {0, 0}, {600, 600});
    (void)below;
    RectTransform* layer = MakeRect(canvas, "layer", {0, 0}, {600, 600});
    MakeImage(&layer->gameObject(), "child", {0, 0}, {600, 600});
    // The layer has no graphic of its own; the filter sits there to show that it is asked for the
    // child's image as well.
    auto* filter = layer->gameObject().AddComponent<HoleFilter>();
    // A bare rectangle with no image, so it marks the hole without being a target itself.
    filter->hole = MakeRect(canvas, "hole", {0, 0}, {100, 100});
    EXPECT_EQ(HitAt({540, 960}), "below");
    EXPECT_EQ(HitAt({540 + 200, 960}), "child");
}

class UiPointerOverUi : public uitest::UiTest {};

TEST_F(UiPointerOverUi, APressOnTheUiIsKeptFromTheWorld) {
    GameObject* canvas = MakeCanvas("HUD");
    MakeImage(canvas, "panel", {0, 0}, {200, 200});
    Press({540, 960});
    EXPECT_TRUE(PointerRouter::IsPointerOverUI());
    // The press stays the UI's while it is held, even off the panel.
    MoveTo({100, 100});
    EXPECT_TRUE(PointerRouter::IsPointerOverUI());
    Release({100, 100});
    Press({100, 100});
    // The old press left nothing behind: a new one is judged by where it begins, here off the
    // panel.
    EXPECT_FALSE(PointerRouter::IsPointerOverUI());
    MoveTo({540, 960});
    // The reverse also holds: a press that began on the world stays with the world when it moves
    // over the panel.
    EXPECT_FALSE(PointerRouter::IsPointerOverUI());
    Release({540, 960});
}

// A finger resting on a button while a window opens over it: the held pointer's next step
// finds the window, not the button the press began on.
TEST_F(UiPointerOverUi, AHeldPointerSeesAWindowOpenUnderIt) {
    GameObject* canvas = MakeCanvas("HUD");
    MakeImage(canvas, "button", {0, 0}, {200, 200});
    Step(2);
    Press({540, 960});
    // Fetched once and read again after each move below, so the event system must go on updating
    // this same object while the pointer is held.
    const PointerEventData* data = UiSystem::Current().events().pointer(-1);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->pointerCurrentRaycast->name(), "button");
    MoveTo({540, 960});
    EXPECT_EQ(data->pointerCurrentRaycast->name(), "button");
    GameObject* window = &MakeImage(canvas, "window", {0, 0}, {600, 600})->gameObject();
    // The pointer has not moved; the call only gives it another step, in which the new window has
    // to be found.
    MoveTo({540, 960});
    EXPECT_EQ(data->pointerCurrentRaycast.get(), window);
    window->SetActive(false);
    // 20 to the side is still on the button, which reaches 100 from the centre, so hiding the
    // window uncovers it again.
    MoveTo({540 + 20, 960});
    EXPECT_EQ(data->pointerCurrentRaycast->name(), "button");
    Release({540 + 20, 960});
}

}  // namespace
