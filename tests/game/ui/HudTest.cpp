/*
 * Exercises the HUD through HudWorld: window registration, open and close clips, the back key,
 * tips, camera arrows, the settings scene, buttons and number counters. Tests tap or call
 * something, then step the world long enough for a clip, a camera move or a count to finish, or
 * stop halfway to look at the state in between. Wallets, the back-key list and the camera index
 * live in singletons or statics outside the HUD, so tests set or read them there. The last test
 * builds its own HudWorld and follows the progress text on the main task button.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "HudWorld.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiAnimation.h"
#include "game/config/DataManager.h"
#include "game/floor/GameManager.h"
#include "game/framework/HandleManager.h"
#include "game/framework/NumberText.h"
#include "game/framework/ViewTools.h"
#include "game/save/BeanManager.h"
#include "game/ui/AdsWindowControl.h"
#include "game/ui/MyButton.h"
#include "game/ui/NewGuestWindowControl.h"

using uitest::HudWorld;

namespace {

class HudTest : public ::testing::Test {
  protected:
    void SetUp() override { hud.Build(); }

    // Steps until no window clip plays any more.
    void Settle() { hud.world.StepSeconds(0.5); }

    // Built in SetUp, so each test starts with its own HUD, world and clinic.
    HudWorld hud;
};

TEST_F(HudTest, TheWindowsOfGroupPanelAreRegisteredAndHidden) {
    for (const char* name : {"p_ads", "p_newGuest"}) {
        WindowBase* window = UIControl::FindWindow(name);
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(window->gameObject().name(), name);
        EXPECT_FALSE(window->gameObject().activeSelf()) << name;
        EXPECT_TRUE(window->animation) << name;
    }
    EXPECT_NE(UIControl::GetWindow<AdsWindowControl>("p_ads"), nullptr);
    // The lookup also checks the type: p_newGuest exists but is no AdsWindowControl, so the result
    // is null, as for an unknown name.
    EXPECT_EQ(UIControl::GetWindow<AdsWindowControl>("p_newGuest"), nullptr);
    EXPECT_EQ(UIControl::FindWindow("p_nothing"), nullptr);
}

TEST_F(HudTest, TheBackKeySkipsAWindowClosedByItsOwnButton) {
    // FrameworkInit watches the back key in the game; here the test presses it for it.
    auto& below = hud.Window<WindowBase>("p_ads");
    auto& above = hud.Window<WindowBase>("p_newGuest");
    below.Show();
    above.Show();
    Settle();
    hud.Tap(*above.gameObject().FindChild("bt_closeBack"));
    Settle();
    ASSERT_FALSE(above.gameObject().activeSelf());
    // Closing by the button hides the window but leaves its entry in the list, so the back key has
    // to cope with an entry whose window is already hidden.
    ASSERT_EQ(FrameworkInit::closeList.size(), 2u) << "its entry stays";

    // One press passes over the hidden window and closes the one below, which also empties the
    // list.
    FrameworkInit::OnBackKey();
    EXPECT_TRUE(below.animation->IsPlaying("UI Close"));
    Settle();
    EXPECT_FALSE(below.gameObject().activeSelf());
    EXPECT_TRUE(FrameworkInit::closeList.empty());
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(HudTest, ClosingTwicePlaysTheClipTwiceAndEndsHidden) {
    auto& window = hud.Window<WindowBase>("p_ads");
    window.Show();
    Settle();
    // Earlier sounds are in the count too, so the test compares the difference from here.
    const int clicks = hud.world.audio->Count("ui_click");
    window.Close();
    hud.world.Step();
    // The second call comes one frame later, while the first close clip still runs; both calls
    // sound a click.
    window.Close();
    EXPECT_TRUE(window.animation->IsPlaying("UI Close"));
    Settle();
    EXPECT_FALSE(window.gameObject().activeSelf());
    EXPECT_EQ(hud.world.audio->Count("ui_click") - clicks, 2);
}

TEST_F(HudTest, AWindowShownAgainWhileClosingStaysOpen) {
    auto& window = hud.Window<WindowBase>("p_ads");
    window.Show();
    Settle();
    window.Close();
    hud.world.Step();
    // The interrupted close must not hide the window later, nor leave it faded, which is why alpha
    // is checked too.
    window.Show();
    Settle();
    EXPECT_TRUE(window.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(window.GetComponent<engine::CanvasGroup>()->alpha, 1);
}

TEST_F(HudTest, TwoTipsOverlapAndEachGoesAboutTwoSecondsLater) {
    HandleManager::OnShowTips("第一条");  // as the lower layers raise one
    hud.world.StepSeconds(1);
    UIControl::ShowTips("第二条");
    // 1.3 s after the first tip and 0.3 s after the second, both are still up.
    hud.world.StepSeconds(0.3);
    auto tips = hud.Tips();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(hud.TipText(*tips[0]), "第一条");
    EXPECT_EQ(hud.TipText(*tips[1]), "第二条") << "the later one is drawn on top";
    for (engine::GameObject* tip : tips)
        EXPECT_GT(tip->GetComponent<engine::CanvasGroup>()->alpha, 0.9f);

    hud.world.StepSeconds(0.8);  // 2.1 s after the first
    tips = hud.Tips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(hud.TipText(*tips[0]), "第二条");
    // 2.1 s after the second tip, which by now has had as long as the first.
    hud.world.StepSeconds(1);
    EXPECT_TRUE(hud.Tips().empty());
}

TEST_F(HudTest, TheArrowsShowWhereTheCameraCanGo) {
    GameManager& game = *hud.clinic.game;
    // With screens 0 to 2 allowed, the left arrow needs a screen below the current one and the
    // right arrow one above; screen 1 has both.
    game.screenClamp = {0, 2};
    struct Case {
        int screen;
        bool left;
        bool right;
    };
    for (const Case c : {Case{0, false, true}, Case{1, true, true}, Case{2, true, false}}) {
        game.SetCameraPos(c.screen);  // the floor tells the HUD through the event hub
        EXPECT_EQ(hud.Child("arrowLeft").activeSelf(), c.left) << c.screen;
        EXPECT_EQ(hud.Child("arrowRight").activeSelf(), c.right) << c.screen;
    }
}

TEST_F(HudTest, TheRightArrowMovesTheCameraOneScreen) {
    GameManager::currCameraStandScreenIndex() = 0;
    // Writing the index directly tells nobody, so the arrows are refreshed by hand before the tap.
    hud.hud->SetArrowStatus();
    hud.Tap("arrowRight");
    hud.world.StepSeconds(0.4);
    EXPECT_EQ(GameManager::currCameraStandScreenIndex(), 1);
    // Screen 1 lies one screen width from the origin.
    EXPECT_NEAR(GameManager::mCamera()->transform().position().x,
                GameManager::GetScreenWidthSpace(), 1e-3);
    EXPECT_TRUE(hud.Child("arrowLeft").activeSelf());
    EXPECT_FALSE(hud.Child("arrowRight").activeSelf());
}

TEST_F(HudTest, TheSettingsButtonAddsTheSettingsSceneWhichTheBackKeyRemoves) {
    hud.Tap("bt_setting");
    hud.world.Step();
    ASSERT_NE(engine::SceneManager::GetSceneByName("Setting"), nullptr);
    // A second tap must not add a second scene: one back key has to be enough for the name to be
    // gone at the end.
    hud.Tap("bt_setting");
    hud.world.Step();
    FrameworkInit::OnBackKey();
    // Three frames are too short for the close clip, so the scene must still be loaded.
    hud.world.StepFrames(3);
    EXPECT_NE(engine::SceneManager::GetSceneByName("Setting"), nullptr)
        << "until its close clip ends";
    hud.world.StepSeconds(0.5);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Setting"), nullptr);
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(HudTest, AButtonGrowsWhilePressedAndClicks) {
    engine::GameObject& object = hud.Child("bt_menu");
    auto& button = *object.GetComponent<MyButton>();
    const engine::Vec2 at = hud.ScreenOf(object);
    const int clicks = hud.world.audio->Count("ui_click");
    hud.world.MouseDown(at);
    // The growth is animated, so the press is held for 0.2 s before the scale of 1.1 is checked.
    hud.world.StepSeconds(0.2);
    EXPECT_TRUE(button.isPointerDown);
    EXPECT_NEAR(object.transform().localScale().x, 1.1f, 1e-4);
    hud.world.MouseUp(at);
    hud.world.StepSeconds(0.2);
    EXPECT_FALSE(button.isPointerDown);
    EXPECT_NEAR(object.transform().localScale().x, 1.0f, 1e-4);
    // Press and release together make one click.
    EXPECT_EQ(hud.world.audio->Count("ui_click") - clicks, 1);
}

TEST_F(HudTest, AButtonThatDoesNotReactNeitherGrowsNorClicks) {
    engine::GameObject& object = hud.Child("bt_menu");
    auto& button = *object.GetComponent<MyButton>();
    // A button that is not interactable ignores the press itself: no pressed state, no growth and
    // no sound.
    button.SetInteractable(false);
    const int clicks = hud.world.audio->Count("ui_click");
    hud.Tap(object);
    hud.world.StepSeconds(0.2);
    EXPECT_FALSE(button.isPointerDown);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.0f);
    EXPECT_EQ(hud.world.audio->Count("ui_click"), clicks);
}

TEST_F(HudTest, CountersShowWalletsBeyondThirtyTwoBits) {
    // Above the signed 32-bit limit of 2,147,483,647; the doubled prestige, 6,000,000,246, is
    // beyond the unsigned limit as well.
    const int64_t big = 3'000'000'123;
    BeanManager::Instance().AddPlayerSilver(big);
    BeanManager::Instance().AddPlayerPrestige(big * 2);
    // Announces the change to the HUD, whose counters then need a moment to run up to the new
    // values.
    HandleManager::OnUIResModify(FlyResType::none);
    hud.world.StepSeconds(0.4);
    EXPECT_EQ(hud.hud->t_money->text,
              MyTools::ShortNumber(BeanManager::Instance().GetPlayerSilver()));
    EXPECT_EQ(hud.hud->t_prestige->text,
              MyTools::ShortNumber(BeanManager::Instance().GetPlayerPrestige()));
}

TEST_F(HudTest, NumberCountsPassThroughAndEndOnTheValueWithItsSuffix) {
    engine::Text& text = *hud.hud->t_money;
    MyTools::AnimateTextNumber(text, 0, 5'000'000'000, 1, "个");
    EXPECT_EQ(text.text, "0个");
    hud.world.StepSeconds(0.5);
    // Halfway through the one-second count the text must be neither the start nor the end.
    EXPECT_NE(text.text, "0个");
    EXPECT_NE(text.text, "50亿个");
    hud.world.StepSeconds(0.6);
    // 亿 is 100 million, so 5,000,000,000 reads 50亿, and the suffix follows.
    EXPECT_EQ(text.text, "50亿个");
}

TEST_F(HudTest, ClosingAViewWaitsForItsClip) {
    engine::GameObject& view = hud.Child("group_panel/p_ads");
    auto* clip = view.GetComponent<engine::UiAnimation>();
    view.SetActive(true);
    clip->Stop();
    // The coroutine runs on another object, since the view it hides becomes inactive. With the
    // clip stopped, it hides the view within this very call.
    hud.clinic.guests->StartCoroutine(MyTools::CloseView(clip, &view));
    EXPECT_FALSE(view.activeSelf()) << "a stopped clip hides the view at once";

    view.SetActive(true);
    clip->Play("UI Close");
    // With the clip playing, the view stays until the clip ends.
    hud.clinic.guests->StartCoroutine(MyTools::CloseView(clip, &view));
    EXPECT_TRUE(view.activeSelf());
    hud.world.StepSeconds(0.5);
    EXPECT_FALSE(view.activeSelf());
}

}  // namespace

namespace {

// The main task button carries the count of a counted task and hides it for a single step.
TEST(HudMainTaskCount, TheButtonShowsACountedTasksProgress) {
    HudWorld hud;
    hud.Build();
    BeanManager& beans = BeanManager::Instance();
    engine::GameObject& count = hud.Child("bt_mainTask/t_progress");
    // -1 means no task found yet; the first task of each kind is kept, and the asserts below stop
    // the test if the tables lack one.
    int counted = -1;
    int step = -1;
    const auto& tasks = DataManager::Instance().MainTasks();
    for (const MainTask& task : tasks) {
        if (counted < 0 && (task.FinishedType == "3" || task.FinishedType == "7"))
            counted = task.ID;
        if (step < 0 && task.FinishedType == "1")
            step = task.ID;
    }
    ASSERT_GE(counted, 0);
    ASSERT_GE(step, 0);

    beans.SetCurrentMainTask(step);
    hud.world.Step();
    EXPECT_FALSE(count.activeSelf()) << "a purchase has no count";

    beans.SetCurrentMainTask(counted);
    hud.world.Step();
    ASSERT_TRUE(count.activeSelf());
    // The goal is kept as text in the table, so it is joined as it stands: a progress of 0 towards
    // "5" reads 0/5.
    const std::string goal = DataManager::Instance().GetMainTask(counted).Finished;
    EXPECT_EQ(count.GetComponent<engine::Text>()->text,
              std::to_string(beans.GetMainTaskBean(counted).ProgressVal) + "/" + goal);

    // Progress on the same task, with nothing else told: the count follows.
    const int before = beans.GetMainTaskBean(counted).ProgressVal;
    // FinishedType is a number written as text, so "3" becomes 3 and then the TaskType of that
    // value.
    beans.AddMainTaskProgress(1, static_cast<TaskType>(std::stoi(
                                     DataManager::Instance().GetMainTask(counted).FinishedType)));
    // One step must not complete the task, or the button would be showing another task's count.
    ASSERT_EQ(beans.GetCurrentMainTask(), counted);
    ASSERT_NE(beans.GetMainTaskBean(counted).ProgressVal, before);
    hud.world.Step();
    EXPECT_EQ(count.GetComponent<engine::Text>()->text,
              std::to_string(beans.GetMainTaskBean(counted).ProgressVal) + "/" + goal);
}

}  // namespace
