/*
 * Drives the pointer through whole engine frames and compares the journal of down, up and click
 * lines that the tapped boxes write. PointerWorld turns world points into pixels, feeds Input and
 * steps the engine; the router then finds the collider under the pointer and calls its TapLog. A
 * press settles who owns the gesture, and a click follows only if the release meets the same
 * collider. The UI handler, the sorting order source and the router's own state are static, so
 * they belong to no single PointerWorld.
 */
#include <gtest/gtest.h>

#include "PointerWorld.h"
#include "engine/input/Layers.h"
#include "engine/input/Physics2D.h"
#include "engine/input/PointerRouter.h"

using namespace engine;
using inputtest::PointerWorld;

namespace {

using Lines = std::vector<std::string>;

// Boxes are 1 by 1 unless a test says otherwise, so A spans x -2.5 to -1.5 and B 1.5 to 2.5, with
// a gap between. The camera shows x -3 to 3 and y -5 to 5, so all three points are on screen.
const Vec2 kA{-2, 0};
const Vec2 kB{2, 0};
const Vec2 kNothing{0, 3};

TEST(PointerRouter, TapNeedsPressAndReleaseOnTheSameCollider) {
    struct Case {
        const char* name;
        Vec2 press, release;
        Lines expected;
    };
    // The up goes to the collider that was pressed, wherever the release lands: off over B still
    // logs "A:up", and B hears nothing. The 0.45 offsets stay inside the half size of 0.5.
    const Case cases[] = {
        {"on A, off A", kA, kA, {"A:down", "A:up", "A:click"}},
        {"inside A near its edge",
         kA + Vec2{0.45f, 0.45f},
         kA - Vec2{0.45f, 0.45f},
         {"A:down", "A:up", "A:click"}},
        {"on A, off over B", kA, kB, {"A:down", "A:up"}},
        {"on A, off over nothing", kA, kNothing, {"A:down", "A:up"}},
        {"on nothing, off over A", kNothing, kA, {}},
    };
    for (const Case& c : cases) {
        PointerWorld w;
        w.Box("A", kA);
        w.Box("B", kB);
        w.Press(c.press);
        w.Frame();  // still held
        w.Release(c.release);
        EXPECT_EQ(w.log, c.expected) << c.name;
    }
}

TEST(PointerRouter, PressAndReleaseInOneFrameIsATap) {
    PointerWorld w;
    w.Box("A", kA);
    // The button is already up again when the engine steps, so a router that looked only at the
    // held state would miss this tap.
    w.Click(kA);
    EXPECT_EQ(w.log, (Lines{"A:down", "A:up", "A:click"}));
}

TEST(PointerRouter, TheFirstTouchDrivesThePointer) {
    struct Case {
        const char* name;
        TouchPhase end;
        Lines expected;
    };
    const Case cases[] = {
        {"lifted", TouchPhase::Ended, {"A:down", "A:up", "A:click"}},
        {"cancelled", TouchPhase::Canceled, {"A:down", "A:up"}},
    };
    for (const Case& c : cases) {
        PointerWorld w;
        w.Box("A", kA);
        w.Touch(kA, TouchPhase::Began);
        // Frame empties the touch list before feeding it, so a resting finger must be sent again
        // or it would vanish.
        w.Touch(kA, TouchPhase::Stationary);
        w.Touch(kA, c.end);
        EXPECT_EQ(w.log, c.expected) << c.name;
    }
}

TEST(PointerRouter, TheUiTakesThePointerBeforeTheWorld) {
    struct Case {
        const char* name;
        bool uiOnPress, uiOnRelease;
        Lines expected;
    };
    const Case cases[] = {
        {"pressed on a button", true, false, {}},
        {"released over a button", false, true, {"A:down", "A:up"}},
        {"pressed and released on a button", true, true, {}},
        {"no UI in the way", false, false, {"A:down", "A:up", "A:click"}},
    };
    for (const Case& c : cases) {
        PointerWorld w;
        w.Box("A", kA);
        bool uiHere = false;
        Lines seen;
        PointerRouter::SetUiHandler([&](const PointerEvent& e) {
            // Indexed by the value of the event kind, so the order here must match the enum.
            const char* kinds[] = {"hover", "down", "held", "up"};
            seen.push_back(kinds[static_cast<int>(e.kind)]);
            return uiHere;
        });
        uiHere = c.uiOnPress;
        w.Press(kA);
        EXPECT_EQ(PointerRouter::IsPointerOverUI(), c.uiOnPress) << c.name;
        // The handler lets go while the button is held, yet a press it took still keeps the whole
        // gesture from A.
        uiHere = false;
        w.Frame();  // still held
        uiHere = c.uiOnRelease;
        w.Release(kA);
        EXPECT_EQ(PointerRouter::IsPointerOverUI(), c.uiOnRelease) << c.name;
        uiHere = false;
        w.Frame();
        EXPECT_EQ(w.log, c.expected) << c.name;
        // The handler is asked once a frame whatever it answered before, so the list is the same
        // in all cases.
        EXPECT_EQ(seen, (Lines{"down", "held", "up", "hover"})) << c.name;
    }
}

// Reads the UI answer where game code does: in Update, after the pointer phase.
class OverUiProbe : public Component {
  public:
    std::vector<bool> answers;
    void Update() override { answers.push_back(PointerRouter::IsPointerOverUI()); }
};

TEST(PointerRouter, PointerOverUiIsKnownToUpdatesOfTheSameFrame) {
    PointerWorld w;
    auto* probe = GameObject::Create("probe")->AddComponent<OverUiProbe>();
    bool uiHere = false;
    PointerRouter::SetUiHandler([&](const PointerEvent&) { return uiHere; });
    w.Frame();
    uiHere = true;
    w.Press(kA);
    uiHere = false;
    w.Release(kA);
    // One answer a frame: before, during and after the press on the UI. An answer that came a
    // frame late would read false, false, true.
    EXPECT_EQ(probe->answers, (std::vector<bool>{false, true, false}));
}

TEST(PointerRouter, TheTopmostColliderWins) {
    struct Box {
        int order;
        float z;
    };
    struct Case {
        const char* name;
        Box first, second;  // "first" is enabled first
        const char* winner;
    };
    // Sorting order decides first, then the lower z, then which collider was enabled last.
    const Case cases[] = {
        {"higher sorting order", {3, 0}, {1, 0}, "first"},
        {"sorting order before depth", {0, -5}, {1, 0}, "second"},
        {"same order: nearer (lower z)", {2, -1}, {2, 0}, "first"},
        {"all equal: enabled last", {0, 0}, {0, 0}, "second"},
    };
    for (const Case& c : cases) {
        PointerWorld w;
        w.Box("first", kA, {2, 2}, c.first.order, c.first.z);
        w.Box("second", kA + Vec2{0.5f, 0}, {2, 2}, c.second.order, c.second.z);
        // The boxes span x -3 to -1 and -2.5 to -0.5, so the tap at -1.75 is inside both and
        // equally far from their centres.
        w.Click(kA + Vec2{0.25f, 0});
        const std::string winner = c.winner;
        EXPECT_EQ(w.log, (Lines{winner + ":down", winner + ":up", winner + ":click"})) << c.name;
        BoxCollider2D* hit = Physics2D::OverlapPoint(kA + Vec2{0.25f, 0});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), winner) << c.name;
        EXPECT_EQ(Physics2D::OverlapPointAll(kA + Vec2{0.25f, 0}).size(), 2u) << c.name;
    }
}

TEST(PointerRouter, ASortingOrderSourceOverridesTheField) {
    PointerWorld w;
    w.Box("low", kA, {1, 1}, 0);
    w.Box("high", kA, {1, 1}, 5);
    // The source lifts "low" from 0 to 10, above the 5 of "high"; nullopt leaves a collider with
    // its own field.
    BoxCollider2D::SetSortingOrderSource([](const GameObject& o) -> std::optional<int> {
        if (o.name() == "low")
            return 10;
        return std::nullopt;
    });
    w.Click(kA);
    // The source is static and would otherwise still be in force for later tests.
    BoxCollider2D::SetSortingOrderSource(nullptr);
    EXPECT_EQ(w.log, (Lines{"low:down", "low:up", "low:click"}));
}

TEST(PointerRouter, CollidersThatDoNotCountAreSkipped) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider2D&)> leaveOut;
    };
    const Case cases[] = {
        {"disabled collider", [](BoxCollider2D& c) { c.SetEnabled(false); }},
        {"inactive object", [](BoxCollider2D& c) { c.gameObject().SetActive(false); }},
        {"ignore-raycast layer",
         [](BoxCollider2D& c) { c.gameObject().SetLayer(Layers::kIgnoreRaycast); }},
        {"path obstacle", [](BoxCollider2D& c) { c.gameObject().SetLayer(Layers::kObstacle); }},
        {"destroyed this frame", [](BoxCollider2D& c) { Destroy(&c.gameObject()); }},
    };
    for (const Case& c : cases) {
        PointerWorld w;
        w.Box("below", kA, {1, 1}, 0);
        BoxCollider2D* top = w.Box("top", kA, {1, 1}, 1);
        c.leaveOut(*top);
        w.Click(kA);
        EXPECT_EQ(w.log, (Lines{"below:down", "below:up", "below:click"})) << c.name;
    }
}

TEST(PointerRouter, ACollidersLostDuringThePressGetsNoTap) {
    struct Case {
        const char* name;
        std::function<void(inputtest::TapLog&)> onDown;
        Lines expected;
    };
    // A disabled collider still gets its up, since its object lives on, but no click. A destroyed
    // one gets neither. TapLog notes the down before it runs onDown, so that line is there in all
    // cases.
    const Case cases[] = {
        {"disabled",
         [](inputtest::TapLog& t) { t.GetComponent<BoxCollider2D>()->SetEnabled(false); },
         {"A:down", "A:up"}},
        {"destroyed", [](inputtest::TapLog& t) { Destroy(&t.gameObject()); }, {"A:down"}},
        {"destroyed at once",
         [](inputtest::TapLog& t) { DestroyImmediate(&t.gameObject()); },
         {"A:down"}},
    };
    for (const Case& c : cases) {
        PointerWorld w;
        w.Box("A", kA)->GetComponent<inputtest::TapLog>()->onDown = c.onDown;
        w.Press(kA);
        w.Release(kA);
        EXPECT_EQ(w.log, c.expected) << c.name;
        EXPECT_EQ(PointerRouter::pressed(), nullptr) << c.name;
    }
}

TEST(PointerRouter, FollowsTheCameraAndNeedsOne) {
    PointerWorld w;
    w.Box("A", {10, 0});
    w.camera->transform().SetPosition({10, 0, -10});
    w.Click({10, 0});
    EXPECT_EQ(w.log, (Lines{"A:down", "A:up", "A:click"}));
    w.log.clear();
    // ScreenOf still works on the disabled camera, so the click lands on the same pixel as before
    // and only the router's lack of a camera can silence it.
    w.camera->SetEnabled(false);
    w.Click({10, 0});
    EXPECT_TRUE(w.log.empty());
}

}  // namespace
