/*
 * Checks the stack of open windows in FrameworkInit::closeList: how the back key takes entries
 * from its top and how closing everything empties it. Test windows push a close operation that
 * notes their name, so the order of closing can be compared. A table of cases calls the back key
 * handler directly, while other tests boot the real game and send key presses or make a purchase.
 * Those boots mark the comic as seen and switch the tutorial off, so that they reach the Game
 * scene with the stack left alone.
 */
#include <gtest/gtest.h>

#include "game/save/BeanManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/actions/BuyFacilityLevel.h"
#include "game/boot/FrameworkInit.h"
#include "game/framework/CloseFunc.h"
#include "game/framework/GameTestWorld.h"
#include "game/framework/LoadingHUDControl.h"
#include "game/save/BeanManager.h"

using gametest::World;

namespace {

// Windows whose close operations note their name; a window hides itself when closed unless it
// is made "sticky" (the close runs but the window stays up).
struct Windows {
    std::vector<std::string> closed;

    engine::GameObject* Open(const std::string& name, bool sticky = false) {
        engine::GameObject* window = engine::GameObject::Create(name);
        Push(window, sticky);
        return window;
    }
    std::shared_ptr<CloseFunc> Push(engine::GameObject* window, bool sticky = false) {
        // The name is copied because the window may be destroyed while its entry is still on the
        // stack.
        const std::string name = window->name();
        // The reference tests false once the window is destroyed, which a raw pointer could not
        // tell.
        engine::Ref<engine::GameObject> ref(window);
        // The operation holds a pointer to this Windows object, so it may run only while that
        // object lives.
        auto entry = std::make_shared<CloseFunc>(window, [this, name, ref, sticky] {
            closed.push_back(name);
            if (!sticky && ref)
                ref->SetActive(false);
        });
        FrameworkInit::closeList.push_back(entry);
        return entry;
    }
};

void PressBack(int times = 1) {
    for (int i = 0; i < times; ++i)
        FrameworkInit::OnBackKey();
}

// One row of the table: setUp fills the stack, presses is how often back is pressed, closed lists
// the expected names in closing order, quits says whether the game asks to exit, and left is the
// number of entries remaining.
struct Case {
    const char* name;
    std::function<void(Windows&)> setUp;
    int presses;
    std::vector<std::string> closed;
    bool quits;
    size_t left;
};

TEST(BackKey, WalksTheWindowStackFromTheTop) {
    const std::vector<Case> cases = {
        {"two windows: only the most recent closes",
         [](Windows& w) {
             w.Open("p_a");
             w.Open("p_b");
         },
         1,
         {"p_b"},
         false,
         1},
        {"two presses close both, the third exits",
         [](Windows& w) {
             w.Open("p_a");
             w.Open("p_b");
         },
         3,
         {"p_b", "p_a"},
         true,
         0},
        {"nothing open: exit", [](Windows&) {}, 1, {}, true, 0},
        {"only stale entries: they go and the game exits",
         [](Windows& w) {
             // Neither a destroyed nor a hidden window uses up the key press: one press drops both
             // entries, finds nothing below them and exits.
             engine::DestroyImmediate(w.Open("p_gone"));
             w.Open("p_hidden")->SetActive(false);
         },
         1,
         {},
         true,
         0},
        {"a stale entry over an open window is skipped",
         [](Windows& w) {
             w.Open("p_a");
             // The same press goes on past the dead entry and closes p_a, so the player does not
             // have to press twice.
             engine::DestroyImmediate(w.Open("p_gone"));
         },
         1,
         {"p_a"},
         false,
         0},
        {"a window inside a hidden parent counts as closed",
         [](Windows& w) {
             w.Open("p_a");
             engine::GameObject* parent = engine::GameObject::Create("hud");
             engine::GameObject* window = engine::GameObject::Create("p_child", parent);
             w.Push(window);
             // The child's own flag is still on, yet it is passed over because its parent is
             // hidden. The back key therefore looks at visibility through the parents, unlike
             // CloseAllWindows.
             parent->SetActive(false);
         },
         1,
         {"p_a"},
         false,
         0},
        {"one entry pushed twice closes once",
         [](Windows& w) {
             engine::GameObject* window = engine::GameObject::Create("p_twice");
             // Sticky keeps the window up after its close has run. Otherwise the second entry
             // would be stale and the second press would exit; here that press removes the
             // duplicate, runs no close and does not quit.
             auto entry = w.Push(window, /*sticky=*/true);
             FrameworkInit::closeList.push_back(entry);
         },
         2,
         {"p_twice"},
         false,
         0},
    };
    for (const Case& c : cases) {
        // A new World for each row has to clear the exit request and the stack, which are global:
        // rows that expect no exit follow rows that did exit.
        World world;
        Windows windows;
        c.setUp(windows);
        PressBack(c.presses);
        EXPECT_EQ(windows.closed, c.closed) << c.name;
        EXPECT_EQ(engine::Application::quitRequested(), c.quits) << c.name;
        EXPECT_EQ(FrameworkInit::closeList.size(), c.left) << c.name;
    }
}

TEST(BackKey, DoesNothingDuringTheLoadingScreen) {
    World world;
    Windows windows;
    windows.Open("p_a");
    engine::GameObject::Create("LoadingCanvas")->AddComponent<LoadingHUDControl>();
    // Without the loading screen, two presses would close p_a and then exit, so both effects are
    // ruled out at once.
    PressBack(2);
    EXPECT_TRUE(windows.closed.empty());
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_EQ(FrameworkInit::closeList.size(), 1u);
}

TEST(BackKey, EscapeAndBackspaceReachTheBootObjectOnceTheGameRuns) {
    World world;
    engine::PlayerPrefs::SetInt("IsShowCG", 1);
    FrameworkInit::overrides.isShowGuide = false;  // the tutorial closes windows as it starts
    engine::SceneManager::LoadScene("Boot");
    Windows windows;
    // Pushed while booting. It is not closed by the early Escape, and it no longer counts once the
    // game runs, since the last Escape below exits instead of closing it.
    windows.Open("p_early");
    world.StepFrames(3);
    world.Step({engine::KeyCode::Escape});  // still loading
    EXPECT_TRUE(windows.closed.empty());

    // Waits for the scene by name, as loading takes many frames; after 600 frames the test gives
    // up.
    ASSERT_TRUE(world.StepUntil([] { return World::ActiveScene() == "Game"; }, 600));
    windows.Open("p_a");
    windows.Open("p_b");
    world.Step({engine::KeyCode::Escape});
    EXPECT_EQ(windows.closed, (std::vector<std::string>{"p_b"}));
    world.Step({engine::KeyCode::Backspace});
    EXPECT_EQ(windows.closed, (std::vector<std::string>{"p_b", "p_a"}));
    EXPECT_FALSE(engine::Application::quitRequested());
    world.Step({engine::KeyCode::Escape});
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST(Windows, CloseAllClosesTheOpenOnesAndEmptiesTheStack) {
    World world;
    Windows windows;
    windows.Open("p_a");
    windows.Open("p_hidden")->SetActive(false);
    engine::DestroyImmediate(windows.Open("p_gone"));
    engine::GameObject* parent = engine::GameObject::Create("hud");
    windows.Push(engine::GameObject::Create("p_inHiddenParent", parent));
    parent->SetActive(false);
    windows.Open("p_b");

    // Runs from the oldest entry to the newest, the reverse of the back key, and drops the hidden
    // and destroyed windows without running their close.
    FrameworkInit::CloseAllWindows();
    // Each window's own flag counts here, not its parents'.
    EXPECT_EQ(windows.closed, (std::vector<std::string>{"p_a", "p_inHiddenParent", "p_b"}));
    EXPECT_TRUE(FrameworkInit::closeList.empty());
}

// Writes down the object's name as it is destroyed. The order pointer must be set before that
// happens, as it is not checked for null.
class NotesDestroy : public engine::Component {
  public:
    std::vector<std::string>* order = nullptr;
    void OnDestroy() override { order->push_back(gameObject().name()); }
};

TEST(Windows, CleanChildsDestroysEveryChildAtOnceLastFirst) {
    World world;
    std::vector<std::string> order;
    engine::GameObject* parent = engine::GameObject::Create("view_list");
    for (const char* name : {"c0", "c1", "c2"})
        engine::GameObject::Create(name, parent)->AddComponent<NotesDestroy>()->order = &order;
    // No frame is stepped before the checks, so a destruction put off to the end of the frame
    // would fail here.
    FrameworkInit::CleanChilds(*parent);
    EXPECT_EQ(order, (std::vector<std::string>{"c2", "c1", "c0"}));
    EXPECT_TRUE(parent->children().empty());
}

}  // namespace

namespace {

TEST(Windows, AFacilityPurchaseClosesEveryOpenWindowOnceTheGameRuns) {
    World world;
    engine::PlayerPrefs::SetInt("IsShowCG", 1);
    FrameworkInit::overrides.isShowGuide = false;  // the tutorial closes windows as it starts
    engine::SceneManager::LoadScene("Boot");
    ASSERT_TRUE(world.StepUntil([] { return World::ActiveScene() == "Game"; }, 600));
    Windows windows;
    windows.Open("p_jingying");
    windows.Open("p_sheshi");
    // The purchase needs enough silver and prestige; a refusal would end the test before the
    // windows are checked.
    BeanManager::Instance().AddPlayerSilver(1000000);
    BeanManager::Instance().AddPlayerPrestige(1000);
    ASSERT_EQ(BuyFacilityLevel(100, 0).Run(), Refusal::none);
    EXPECT_EQ(windows.closed, (std::vector<std::string>{"p_jingying", "p_sheshi"}));
    EXPECT_TRUE(FrameworkInit::closeList.empty());
}

}  // namespace
