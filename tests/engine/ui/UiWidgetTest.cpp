/*
 * Drives buttons and toggle groups with simulated mouse input and checks clicks, pressed looks and
 * the order of notifications. Each fixture builds a small canvas in SetUp and records callbacks,
 * in a click counter or a log of strings, which the tests compare after each gesture. Tap points
 * are fixed screen pixels that match the positions given in SetUp, so the two must change
 * together. The toggle fixture steps one frame before clearing its log, so that tests start after
 * the group has made its first choice.
 */
#include <functional>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

class UiButton : public uitest::UiTest {
  protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        canvas_ = MakeCanvas("HUD");
        image_ = MakeImage(canvas_, "bt_ok", {0, 0}, {200, 100});
        button_ = image_->gameObject().AddComponent<Button>();
        button_->onClick.AddListener([this] { ++clicks_; });
    }
    GameObject* canvas_ = nullptr;
    Image* image_ = nullptr;
    Button* button_ = nullptr;
    int clicks_ = 0;
    // The button covers x 440 to 640 and y 910 to 1010, so the first point is its centre and the
    // second lies 190 above its top edge.
    const Vec2 kOn{540, 960};
    const Vec2 kOff{540, 1200};
};

TEST_F(UiButton, ClickIsPressAndReleaseOnIt) {
    Tap(kOn);
    EXPECT_EQ(clicks_, 1);
    // Released elsewhere, or pressed elsewhere and released on it: no click.
    Press(kOn);
    Release(kOff);
    Press(kOff);
    Release(kOn);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(UiButton, ChildWithoutHandlerPassesThePressUp) {
    auto* label = MakeRect(&image_->gameObject(), "label", {0, 0}, {150, 60});
    // The image gives the label something for the pointer to hit in front of the button.
    label->gameObject().AddComponent<Image>();
    Tap(kOn);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(UiButton, NotInteractableNeitherClicksNorShrinks) {
    button_->interactable = false;
    Press(kOn);
    // Enough frames for a shrink to show if the press had started one.
    Step(10);
    EXPECT_EQ(image_->transform().localScale(), Vec3::One());
    EXPECT_EQ(image_->tint(), button_->disabledColor);
    Release(kOn);
    EXPECT_EQ(clicks_, 0);
    // A group above switches the button off the same way.
    button_->interactable = true;
    canvas_->AddComponent<CanvasGroup>()->interactable = false;
    Tap(kOn);
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(button_->IsInteractable());
}

// The groups above a button are kept between frames; each change here must reach the very
// next question whether it reacts.
TEST_F(UiButton, InteractableFollowsTheGroupsAboveIt) {
    GameObject* panel = &MakeRect(canvas_, "panel", {0, 0}, {400, 400})->gameObject();
    GameObject* other = &MakeRect(canvas_, "other", {0, 0}, {400, 400})->gameObject();
    CanvasGroup* panelGroup = panel->AddComponent<CanvasGroup>();
    // Stays null until the change that moves the button under the second panel.
    CanvasGroup* otherGroup = nullptr;
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool interactable;
    };
    // The entries run in order and each builds on the state left by those before it, so they
    // cannot be reordered or run alone. For example, the canvas group switched off in the fourth
    // stays off to the end, which is why disabling the panel's group later turns the button off
    // again.
    const Change changes[] = {
        {"under no group", [] {}, true},
        {"moved into a panel whose group is off",
         [&] {
             // Switched off before the move, so the change of parent alone has to bring the new
             // answer.
             panelGroup->interactable = false;
             image_->gameObject().SetParent(panel, false);
         },
         false},
        {"the panel's group on in place", [&] { panelGroup->interactable = true; }, true},
        {"a group off added to the canvas",
         [&] { canvas_->AddComponent<CanvasGroup>()->interactable = false; }, false},
        {"the panel's group ignores its parents in place",
         [&] { panelGroup->ignoreParentGroups = true; }, true},
        {"the panel's group disabled", [&] { panelGroup->SetEnabled(false); }, false},
        {"the panel's group destroyed, one that ignores parents on the button",
         [&] {
             // The frame lets the destruction finish before the button gets its own group. Later
             // entries must not use this pointer.
             Destroy(panelGroup);
             Step();
             image_->gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         true},
        {"moved under another panel whose group is off",
         [&] {
             // The button's own group ignores its parents, so the new panel's group does not reach
             // it and the answer stays true.
             image_->gameObject().SetParent(other, false);
             otherGroup = other->AddComponent<CanvasGroup>();
             otherGroup->interactable = false;
         },
         true},
        {"its own group off in place",
         [&] { image_->gameObject().GetComponent<CanvasGroup>()->interactable = false; }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        // Asked before any frame has run, then again after one, so an answer that comes late or
        // does not last fails either way.
        EXPECT_EQ(button_->IsInteractable(), change.interactable);
        Step();
        EXPECT_EQ(button_->IsInteractable(), change.interactable);
    }
}

TEST_F(UiButton, PressedLookShrinksWhileHeldOnIt) {
    // A starting scale other than 1 shows that the pressed scale multiplies the object's own: 2 *
    // 0.9 = 1.8.
    image_->transform().SetLocalScale({2, 2, 1});
    Press(kOn);
    Step(10);
    EXPECT_NEAR(image_->transform().localScale().x, 1.8f, 1e-5);
    EXPECT_EQ(image_->tint(), button_->pressedColor);
    // Sliding off restores the look while still held.
    MoveTo(kOff);
    Step(10);
    EXPECT_NEAR(image_->transform().localScale().x, 2.0f, 1e-5);
    // Coming back while still held counts as pressed again, so the release below makes the one
    // click checked at the end.
    MoveTo(kOn);
    Step(10);
    Release(kOn);
    Step(10);
    EXPECT_NEAR(image_->transform().localScale().x, 2.0f, 1e-5);
    EXPECT_EQ(image_->tint(), button_->normalColor);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(UiButton, ListenersFromCodeCanBeRemoved) {
    const int id = button_->onClick.AddListener([this] { clicks_ += 10; });
    Tap(kOn);
    button_->onClick.RemoveListener(id);
    Tap(kOn);
    // The first tap runs both listeners (1 + 10), the second only the one from SetUp (1).
    EXPECT_EQ(clicks_, 12);
}

class UiToggleGroup : public uitest::UiTest {
  protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        GameObject* canvas = MakeCanvas("HUD");
        GameObject* row = &MakeRect(canvas, "group_toogle_top", {0, 0}, {900, 100})->gameObject();
        group_ = row->AddComponent<ToggleGroup>();
        const char* names[] = {"toggle_chengjiu", "toggle_meirirenwu", "toggle_dingdan"};
        for (int i = 0; i < 3; ++i) {
            Image* back = MakeImage(row, names[i], {-300.0f + 300 * i, 0}, {250, 100});
            Image* mark = MakeImage(&back->gameObject(), "on", {0, 0}, {250, 100});
            // The mark covers the whole toggle, so it must let the pointer through to the image
            // behind it.
            mark->raycastTarget = false;
            auto* toggle = back->gameObject().AddComponent<Toggle>();
            toggle->graphic = mark;
            toggle->SetGroup(group_);
            toggle->onValueChanged.AddListener(
                [this, i](bool on) { log_.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
            toggles_.push_back(toggle);
        }
        Step();  // the group switches its first toggle on when it starts
        // Drops what the group's first choice logged, so tests see only their own changes.
        log_.clear();
    }
    // Screen centre of toggle i: 240, 540 or 840, matching the offsets of -300, 0 and 300 in
    // SetUp.
    Vec2 At(int i) const { return {540.0f - 300 + 300 * i, 960}; }
    ToggleGroup* group_ = nullptr;
    std::vector<Toggle*> toggles_;
    std::vector<std::string> log_;
};

TEST_F(UiToggleGroup, DeselectedReportsBeforeSelected) {
    EXPECT_TRUE(toggles_[0]->isOn());
    Tap(At(2));
    EXPECT_EQ(log_, (std::vector<std::string>{"0:off", "2:on"}));
    EXPECT_FALSE(toggles_[0]->isOn());
    EXPECT_TRUE(toggles_[2]->isOn());
    EXPECT_FLOAT_EQ(toggles_[0]->graphic->crossFadeAlpha(), 0);
    EXPECT_FLOAT_EQ(toggles_[2]->graphic->crossFadeAlpha(), 1);
    log_.clear();
    // A change from code goes through the group and notifies in the same order as a tap.
    toggles_[1]->SetIsOn(true);
    EXPECT_EQ(log_, (std::vector<std::string>{"2:off", "1:on"}));
}

TEST_F(UiToggleGroup, TheToggleThatIsOnStaysOn) {
    // The group refuses to be left with none on, so tapping the active toggle changes nothing
    // until allowSwitchOff is set.
    Tap(At(0));
    EXPECT_TRUE(toggles_[0]->isOn());
    EXPECT_EQ(group_->ActiveToggles().size(), 1u);
    group_->allowSwitchOff = true;
    Tap(At(0));
    EXPECT_FALSE(group_->AnyTogglesOn());
}

TEST_F(UiToggleGroup, QuietChangesTellNobody) {
    // Only the callbacks are skipped: the group still switches the first toggle off.
    toggles_[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(toggles_[0]->isOn());
    EXPECT_TRUE(toggles_[1]->isOn());
}

TEST_F(UiToggleGroup, AToggleOutsideTheGroupIsOnItsOwn) {
    // Once out of the group, toggle 2 comes on without switching 0 off, and 1 later replaces 0
    // without touching 2. The last tap can switch it off because no group holds it on.
    toggles_[2]->SetGroup(nullptr);
    Tap(At(2));
    Tap(At(1));
    EXPECT_EQ(log_, (std::vector<std::string>{"2:on", "0:off", "1:on"}));
    EXPECT_TRUE(toggles_[2]->isOn());
    Tap(At(2));
    EXPECT_FALSE(toggles_[2]->isOn());
}

}  // namespace
