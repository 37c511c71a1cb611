/*
 * Plays the tutorial in the Game scene with simulated taps and checks how it advances, resumes
 * from a save and recovers when a target disappears. Open prepares the settings and the saved
 * step, then loads the scene; the other helpers need that done first. The current step is the
 * static guideIndex, which is also written to PlayerPrefs. Tests move it with ReadOn for spoken
 * lines and PressHighlight for steps that point at something, or wait while the floor moves it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/FrameworkInit.h"
#include "game/config/DataManager.h"
#include "game/economy/CoinThrower.h"
#include "game/economy/DropCoin.h"
#include "game/floor/FloorWorld.h"
#include "game/floor/GameManager.h"
#include "game/floor/GuestBubbleControl.h"
#include "game/floor/GuestManager.h"
#include "game/floor/GuestQueue.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/tutorial/GuideLayer.h"
#include "game/tutorial/GuideSteps.h"
#include "game/ui/UIControl.h"
#include "game/ui/WindowBase.h"
#include "game/visitors/GarbageManager.h"

namespace {

// The real hospital scene with the tutorial on, over a save that has reached `saved`.
class GuideStepsTest : public ::testing::Test {
  protected:
    // A negative saved value leaves the stored step untouched, as for a player without one.
    // Settings and the saved step have to be in place before LoadScene, because the tutorial picks
    // its starting step as the scene comes up.
    void Open(int saved = -1, bool guideOn = true) {
        GameSettings settings = DataManager::GameSettings();
        settings.isShowGuide = guideOn;
        settings.isUseSdk = false;
        DataManager::UseGameSettings(settings);
        // The index is static and outlives a scene, so the step reached by the previous test would
        // otherwise carry over.
        GuideManager::guideIndex = 0;
        if (saved >= 0)
            engine::PlayerPrefs::SetInt(GuideManager::kGuideKey, saved);
        engine::SceneManager::LoadScene("Game");
        world.StepFrames(2);
    }
    // RunState and the expel handler are shared by the whole process. Patients counted in one test
    // would falsify the spawned count that a later one compares.
    void TearDown() override {
        engine::SceneManager::Shutdown();
        RunState::Instance().patients = {};
        GuestManager::handleExpelGuest.Clear();
    }

    // Valid only after Open with the tutorial on: the result of the cast is dereferenced without a
    // check. The resume test therefore asks for the layer only when guideOn is set.
    static GuideSteps& Steps() { return *dynamic_cast<GuideSteps*>(GuideManager::instance.get()); }
    static GuideLayer& Layer() { return *Steps().guideLayer; }
    static int Index() { return GuideManager::guideIndex; }

    // The condition is tested before each frame, so nothing is stepped if it already holds, and
    // once more at the end, so a change on the last frame still counts.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            world.Step();
        return done();
    }
    static engine::Vec2 Centre(engine::GameObject& ui) {
        return ui.GetComponent<engine::RectTransform>()->screenBounds().Center();
    }
    // Gives the screen point at which to tap a floor object. The collider's centre is preferred to
    // the transform's position, since the two can differ and the collider is what receives the
    // touch.
    static engine::Vec2 OnFloor(engine::GameObject& object) {
        engine::Vec2 at = object.transform().position().xy();
        if (auto* box = object.GetComponent<engine::BoxCollider2D>())
            at = box->WorldBounds().Center();
        return GameManager::mCamera()->WorldToScreenPoint({at.x, at.y, 0}).xy();
    }
    void TapTalk() { world.Tap(Centre(*Layer().i_talkBack)); }
    void TapHighlight() { world.Tap(Layer().mask_target->screenBounds().Center()); }
    // Converts seconds to frames at 60 a second, so the default of 30 allows 1800 frames.
    bool WaitFor(int index, double seconds = 30) {
        return StepUntil([index] { return Index() == index; }, static_cast<int>(seconds * 60));
    }
    // Taps the line once it is whole (as a reader does) and waits for the next step.
    void ReadOn() {
        // The starting step is kept because the tap changes Index(). Both conditions matter: a tap
        // on a line still being typed would just complete it. A failed ASSERT leaves this helper
        // but not the test that called it.
        const int at = Index();
        ASSERT_TRUE(StepUntil([] { return Steps().canClick && Layer().lineComplete(); }, 60 * 20))
            << "step " << at;
        TapTalk();
        ASSERT_EQ(Index(), at + 1);
    }
    // Waits for the highlight to stand still, then taps its middle.
    void PressHighlight() {
        // Does not check that the step moved on; callers do that, since they know which step
        // should follow.
        const int at = Index();
        ASSERT_TRUE(StepUntil([] { return Layer().hasMask(); }, 60 * 20)) << "step " << at;
        world.StepSeconds(1.5);  // a hopping coin lands
        TapHighlight();
        world.StepFrames(2);
    }

    floortest::FloorWorld world;
};

TEST_F(GuideStepsTest, ATapWhileTypingCompletesTheLineAndASecondMovesOn) {
    Open();
    ASSERT_TRUE(GuideManager::isDoGuide);
    world.StepSeconds(0.3 + 0.5);  // the wait, then five characters of line 0
    ASSERT_TRUE(Layer().talkBoxShown());
    EXPECT_FALSE(Layer().lineComplete());
    EXPECT_TRUE(Layer().click_talk->activeSelf()) << "the continue marker shows while typing";
    // The first tap finishes the line and leaves the step alone; the second, on a whole line,
    // moves from 0 to 1.
    TapTalk();
    EXPECT_TRUE(Layer().lineComplete());
    EXPECT_EQ(Layer().t_talk->text, Steps().talks[0]);
    EXPECT_EQ(Index(), 0);
    TapTalk();
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GuideManager::kGuideKey, -1), 1) << "saved each step";
    // 0.35 s at 10 characters a second gives three whole characters, which is the length of the
    // text expected below.
    world.StepSeconds(0.35);  // line 1 types at 10 characters a second
    EXPECT_EQ(Layer().t_talk->text, "地上怎");
}

TEST_F(GuideStepsTest, TouchesPassOnlyInsideTheHighlight) {
    Open(9);
    ReadOn();  // talk 6
    ASSERT_EQ(Index(), 10);
    ASSERT_TRUE(Layer().hasMask());
    const int screen = GameManager::currCameraStandScreenIndex();
    // The arrow lies outside the highlight. Had the tap come through, the camera would stand at
    // another screen, so the unchanged screen index shows that it was stopped.
    world.Tap(Centre(*Steps().trans_arrowRight));
    EXPECT_EQ(GameManager::currCameraStandScreenIndex(), screen) << "the overlay caught it";
    EXPECT_EQ(Index(), 10);
    world.Tap(Centre(*Steps().trans_jingying));
    EXPECT_EQ(Index(), 11) << "the management button under the hole took the tap";
    EXPECT_TRUE(UIControl::FindWindow("p_jingying")->gameObject().activeSelf());
}

// Talk steps move on by the speech box; the others by what the highlight points at.
bool IsActionStep(int index) {
    // Steps 14 and 31 are in neither group: they end without a tap, and the walkthrough handles
    // them before it asks here. The default covers the unbroken run from 34 to 41, both ends
    // included.
    switch (index) {
        case 2:
        case 4:
        case 7:
        case 10:
        case 12:
        case 13:
        case 18:
        case 20:
        case 23:
        case 24:
        case 25:
        case 28:
        case 32:
        case 45:
            return true;
        default:
            return index >= 34 && index <= 41;
    }
}

// Maps a step to the index of its line in talks: step 34 shows talks[19]. These steps show their
// text whole and move on by the highlight, so a tap on the speech box must change nothing.
const std::map<int, size_t> kInstantLines = {{34, 19}, {35, 20}, {38, 21}};
// The overlay's alpha a step leaves it at (leaving 13 and 32 fade it out).
const std::map<int, float> kOverlayAlphas = {{1, 0.47f}, {14, 0}, {29, 0}, {33, 0}, {43, 0}};

TEST_F(GuideStepsTest, APlayerWhoFollowsTheHighlightFinishesTheTutorial) {
    Open();
    const int64_t startAcorns = BeanManager::Instance().GetPlayerSilver();
    // One pass handles one step. HasFatalFailure is needed because an ASSERT inside ReadOn or
    // PressHighlight returns from the helper alone, and the loop would otherwise run on after a
    // failure.
    while (Index() < GuideManager::kFinished && !HasFatalFailure()) {
        const int at = Index();
        SCOPED_TRACE("step " + std::to_string(at));
        if (at == 14 || at == 31) {
            ASSERT_TRUE(WaitFor(at + 1, 60)) << "the floor moves it on";
            continue;
        }
        if (const auto line = kInstantLines.find(at); line != kInstantLines.end()) {
            EXPECT_EQ(Layer().t_talk->text, Steps().talks[line->second]) << "shown at once";
            TapTalk();
            EXPECT_EQ(Index(), at) << "an instant line ignores taps on the box";
        }
        if (at == 7) {
            // The first piece's acorn lies outside the highlight on the latest one.
            ASSERT_TRUE(StepUntil([] { return Layer().hasMask(); }, 60));
            world.StepSeconds(1.5);
            std::vector<engine::Vec2> others;
            // Empty entries are skipped, and so is the highlighted acorn, which leaves exactly one
            // other. Tapping it must neither move the step nor pay anything.
            for (const auto& coin : CoinThrower::Instance->coins) {
                if (coin && &coin->gameObject() != Steps().xiangzi_0.get())
                    others.push_back(OnFloor(coin->gameObject()));
            }
            ASSERT_EQ(others.size(), 1u);
            world.Tap(others[0]);
            EXPECT_EQ(Index(), 7);
            EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), startAcorns);
        }
        if (const auto alpha = kOverlayAlphas.find(at); alpha != kOverlayAlphas.end()) {
            world.StepSeconds(0.25);  // past the fade, before any step can end
            EXPECT_FLOAT_EQ(Layer().overlayAlpha(), alpha->second);
        }
        if (at == 8) {
            EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), startAcorns + 300)
                << "each of the two pieces of litter paid 150";
        }
        if (IsActionStep(at))
            PressHighlight();
        else
            ReadOn();
        if (at == 28) {
            EXPECT_LT(Layer().i_finger->transform().localScale().x, 0) << "mirrored";
        }
        // Also keeps the loop finite: a step that stays where it is ends the test here instead of
        // being tried again.
        ASSERT_GT(Index(), at) << "the step did not move on";
    }
    EXPECT_EQ(Index(), GuideManager::kFinished);
    EXPECT_FALSE(GuideManager::isDoGuide);
    EXPECT_FALSE(Layer().shown());
    // 46 is the finished step; the resume case that lands on it expects the tutorial not to run.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GuideManager::kGuideKey, -1), 46);
    EXPECT_TRUE(BeanManager::Instance().GetAdornLvUnlock(100, 0)) << "the desk";
    EXPECT_TRUE(BeanManager::Instance().GetAdornLvUnlock(2000, 0)) << "the machine";
    EXPECT_EQ(RunState::Instance().litter.clearedByTap, 2);
    EXPECT_GE(RunState::Instance().patients.treated, 1);
}

// saved and guideOn are the input; the other fields are what half a second after loading should
// show. A save of 12, for example, comes back at step 9.
struct ResumeCase {
    int saved;
    bool guideOn;
    int index;
    bool running;
    bool litter;
    int spawned;  // patients the tutorial brings (from step 32 on they also come by themselves)
};

class GuideResumeTest : public GuideStepsTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(GuideResumeTest, ARestartResumesAtItsSectionAndTheLitterGoesOnceItIsPassed) {
    const ResumeCase& c = GetParam();
    Open(c.saved, c.guideOn);
    world.StepSeconds(0.5);
    EXPECT_EQ(Index(), c.index);
    EXPECT_EQ(GuideManager::isDoGuide, c.running);
    // Resuming rewrites the save with the step it resumed at, so 12 becomes 9. With the tutorial
    // off, a save of 20 stays 20.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GuideManager::kGuideKey, -1),
              c.guideOn ? c.index : c.saved)
        << "switched off, the saved step is left alone";
    engine::GameObject* guide = engine::GameObject::Find("GuideManager");
    // Both pieces must be present to count as litter. A missing GuideManager object counts as none
    // instead of being dereferenced.
    const bool litterThere = guide != nullptr && guide->FindChild("laji_0") != nullptr &&
                             guide->FindChild("laji_1") != nullptr;
    EXPECT_EQ(litterThere, c.litter);
    // Cases that land on 33, 46 or 100 skip the count, because patients arriving by themselves
    // would make it depend on timing.
    if (c.index < 32) {
        EXPECT_EQ(RunState::Instance().patients.spawned, c.spawned);
    }
    if (c.guideOn) {
        EXPECT_EQ(Layer().shown(), c.running);
    }
}

// Resuming can go back or forward: 5 returns to 0 and 20 to 14, while 30 goes ahead to 33 and 40
// straight to the end. An index of 100 is what a tutorial that is switched off reports.
INSTANTIATE_TEST_SUITE_P(Saves, GuideResumeTest,
                         ::testing::Values(ResumeCase{5, true, 0, true, true, 0},
                                           ResumeCase{12, true, 9, true, false, 0},
                                           // the queue was empty: a patient comes for the bubble
                                           ResumeCase{20, true, 14, true, false, 1},
                                           ResumeCase{30, true, 33, true, false, 0},
                                           ResumeCase{40, true, 46, false, false, 0},
                                           ResumeCase{20, false, 100, false, false, 0}));

TEST_F(GuideStepsTest, ABubbleServedByStaffBeforeItIsTappedDoesNotTrapThePlayer) {
    // Starting at 14 passes over step 13, where the desk is bought, so the desk is granted here.
    BeanManager::Instance().SetAdornStatus(100, 0);
    Open(14);
    ASSERT_TRUE(WaitFor(15, 60)) << "the bubble of the first patient";
    for (int talk = 15; talk < 18; ++talk)
        ReadOn();
    ASSERT_EQ(Index(), 18);
    ASSERT_TRUE(Layer().hasMask());
    ASSERT_EQ(Layer().maskTarget(), Steps().trans_bubble.get());

    // The triage nurse comes on shift and answers the bubble first.
    BeanManager::Instance().SetEmployeeLv(200, 1);
    BeanManager::Instance().SetEmployeeState(200, 1);
    // Nobody taps in these three seconds, so the move to 19 can come only from the bubble having
    // been answered.
    ASSERT_TRUE(WaitFor(19, 3)) << "the step pointing at the served bubble is finished";
    EXPECT_FALSE(Layer().hasMask());
    world.StepSeconds(0.5);
    EXPECT_TRUE(Steps().canClick) << "talk 11 types: the player can go on";
    EXPECT_EQ(Layer().line(), Steps().talks[11]);
}

TEST_F(GuideStepsTest, AStepWhoseTargetIsMissingAtItsStartIsFinished) {
    BeanManager::Instance().SetAdornStatus(100, 0);
    Open(14);
    ASSERT_TRUE(WaitFor(15, 60));
    // Two lines read bring step 15 to 17. The line of 17 is then left complete but untapped, so
    // the bubble can be destroyed before the tap that starts step 18.
    ReadOn();
    ReadOn();
    ASSERT_TRUE(StepUntil([] { return Layer().lineComplete(); }, 60 * 10));
    engine::Destroy(Steps().trans_bubble.get());  // gone before step 18 points at it
    world.StepFrames(1);
    TapTalk();
    world.StepFrames(2);
    EXPECT_EQ(Index(), 19) << "step 18 had nothing to point at";
    EXPECT_TRUE(Steps().canClick);
}

// What the back key does: the latest window closes.
void BackKey(const char* window) {
    // Closes the named window directly; no key event is sent.
    UIControl::FindWindow(window)->Close();
}

TEST_F(GuideStepsTest, AWindowClosedByTheBackKeySendsTheStepBackToReopenIt) {
    Open(9);
    ReadOn();          // 9
    PressHighlight();  // 10: the management button
    ReadOn();          // 11
    PressHighlight();  // 12: the desk's icon
    ASSERT_EQ(Index(), 13);
    ASSERT_TRUE(StepUntil([] { return Layer().hasMask(); }, 60));
    // Two windows are open, one above the other. Closing the upper one takes step 13 back to 12,
    // whose icon is in the lower one; closing that too takes 12 back to 10, the button that opens
    // it. The save follows backwards as well.
    BackKey("p_sheshi");
    ASSERT_TRUE(WaitFor(12, 2)) << "back to the icon in the management window still open";
    ASSERT_TRUE(StepUntil([] { return Layer().hasMask(); }, 60));
    EXPECT_EQ(Layer().maskTarget(), Steps().trans_zhenliaotai.get());
    BackKey("p_jingying");
    ASSERT_TRUE(WaitFor(10, 2)) << "back to the button that opens it";
    EXPECT_EQ(Layer().maskTarget(), Steps().trans_jingying.get());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GuideManager::kGuideKey, -1), 10);
    // Replays 10, 11, 12 and 13 from the restored step, which shows that the way back leaves the
    // tutorial able to finish the purchase.
    PressHighlight();
    ReadOn();
    PressHighlight();
    PressHighlight();  // 13: buy
    EXPECT_EQ(Index(), 14);
    EXPECT_TRUE(BeanManager::Instance().GetAdornLvUnlock(100, 0));
}

}  // namespace
