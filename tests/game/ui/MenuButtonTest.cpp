/*
 * Checks the HUD's menu buttons on a running clinic: publicity, the campaign of fifteen, and the
 * task buttons. Eight player taps on publicity bring one patient, while the campaign spawns its
 * patients by itself and counts them down in the static MenuButton::AutoTotalNum. Both buttons
 * stay locked until that count is back at zero, and the campaign button also waits for its
 * cooldown. The cooldown follows game time, so stepping the world moves both on. A test sets its
 * cooldown before starting the campaign.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HudWorld.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/skeletal/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SfxManager.h"
#include "game/config/DataManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/tasks/AchieveManager.h"
#include "game/ui/AdsWindowControl.h"

using uitest::HudWorld;

namespace {

class MenuButtonTest : public ::testing::Test {
  protected:
    void SetUp() override { hud.Build(); }

    int Spawned() const { return RunState::Instance().patients.spawned; }
    MenuButton& Publicity() { return hud.Menu("bt_xuanchuan"); }
    MenuButton& Campaign() { return hud.Menu("bt_xc15"); }
    static bool Grey(const MenuButton& button) {
        return button.gameObject().GetComponent<engine::Image>()->grey;
    }
    static bool Clickable(const MenuButton& button) { return button.button->IsInteractable(); }
    // Changes a copy of the current settings and installs it, so the other settings keep their
    // values.
    void UseCooldown(int seconds) {
        GameSettings settings = DataManager::GameSettings();
        settings.AdvertiseCDTime = seconds;
        DataManager::UseGameSettings(settings);
    }
    // Steps until the campaign has brought everybody and taken its last wait; false when it
    // does not end in time.
    bool FinishCampaign() {
        // AutoTotalNum reaches zero with the last patient, but the buttons unlock a little later;
        // the extra 0.2 seconds covers that. A campaign that outlasts the limit of 30 gives false.
        const bool done = hud.clinic.StepUntil([] { return MenuButton::AutoTotalNum == 0; }, 30);
        hud.world.StepSeconds(0.2);
        return done;
    }

    HudWorld hud;
};

TEST_F(MenuButtonTest, EveryEighthTapBringsOnePatientAndEmptiesTheRing) {
    MenuButton& publicity = Publicity();
    engine::GameObject& ringBack = hud.Child("bt_xuanchuan/i_progressBack");
    EXPECT_FALSE(ringBack.activeSelf()) << "no ring before the first tap";
    for (int tap = 1; tap <= 7; ++tap)
        hud.Tap(publicity.gameObject());
    EXPECT_EQ(Spawned(), 0);
    EXPECT_TRUE(ringBack.activeSelf());
    // The ring shows taps out of eight, so seven taps fill 0.875 of it. The eighth brings the
    // patient, resets Clicked to 0 and hides the ring.
    EXPECT_FLOAT_EQ(publicity.ClickProgress->fillAmount, 7.0f / 8);
    EXPECT_EQ(HandleManager::NotifyCounts().front(),
              (std::pair<std::string, int>{"ClickAdvertise", 7}));

    hud.Tap(publicity.gameObject());
    EXPECT_EQ(Spawned(), 1);
    EXPECT_FALSE(ringBack.activeSelf());
    EXPECT_EQ(publicity.Clicked, 0);
    engine::SkeletonGraphic& effect = *publicity.AdvertiseClickFinishEffect;
    EXPECT_TRUE(effect.gameObject().activeSelf());
    EXPECT_EQ(effect.CurrentName(), "animation");
    EXPECT_EQ(hud.world.audio->Count("ui_publicity"), 1);
}

TEST_F(MenuButtonTest, AFullWaitingQueueRefusesTapsWithATip) {
    GuestQueue& queue = *hud.clinic.guests->guestQueue;
    // With room for one, a single spawned guest fills the queue.
    queue.Capacity = 1;
    hud.clinic.guests->SpawnGuest();
    ASSERT_TRUE(queue.IsQueueFull());
    for (const char* name : {"bt_xuanchuan", "bt_xc15"}) {
        hud.Tap(name);
        const auto tips = hud.Tips();
        // Tips are listed oldest first, so the last one belongs to the tap just made.
        ASSERT_FALSE(tips.empty()) << name;
        EXPECT_EQ(hud.TipText(*tips.back()), "病人已经满啦!") << name;
    }
    EXPECT_EQ(Publicity().Clicked, 0) << "the refused tap does not count";
    EXPECT_TRUE(HandleManager::NotifyCounts().empty());
    EXPECT_FALSE(hud.Child("group_panel/p_ads").activeSelf());
}

// The tutorial asks for these presses while it lets nothing else be tapped, so patients the
// player may not serve yet can fill the hall: a refused press must still move it on.
TEST_F(MenuButtonTest, DuringTheTutorialARefusedPressStillMovesItOn) {
    GuestQueue& queue = *hud.clinic.guests->guestQueue;
    queue.Capacity = 1;
    hud.clinic.guests->SpawnGuest();
    ASSERT_TRUE(queue.IsQueueFull());
    GuideManager::instance = engine::GameObject::Create("Guide")->AddComponent<GuideManager>();
    GuideManager::isDoGuide = true;
    // Pairs a button with the tutorial step that waits for it. The refused press must move the
    // index on by one, from 34 to 35 and from 45 to 46, and still show the tip.
    for (const auto& [name, step] : {std::pair{"bt_xuanchuan", 34}, std::pair{"bt_xc15", 45}}) {
        GuideManager::guideIndex = step;
        hud.Tap(name);
        EXPECT_EQ(GuideManager::guideIndex, step + 1) << name;
        EXPECT_EQ(hud.TipText(*hud.Tips().back()), "病人已经满啦!") << name;
    }
    EXPECT_EQ(Publicity().Clicked, 0) << "the refused tap does not count";
    EXPECT_EQ(MenuButton::AutoTotalNum, 0);
    // Static state, which would otherwise leave the tutorial running for the next test.
    GuideManager::isDoGuide = false;
}

TEST_F(MenuButtonTest, TheCampaignBringsFifteenPastTheQueuesCapacityWithBothButtonsLocked) {
    // Shorter than the campaign, so the 8 seconds stepped below end the cooldown while patients
    // are still arriving. The locks seen then come from the campaign.
    UseCooldown(5);
    GuestQueue& queue = *hud.clinic.guests->guestQueue;
    Campaign().OnAdvertiseClickX15();
    hud.world.Step();
    for (MenuButton* button : {&Publicity(), &Campaign()}) {
        EXPECT_FALSE(Clickable(*button)) << button->gameObject().name();
        EXPECT_TRUE(Grey(*button)) << button->gameObject().name();
    }
    // Had this tap been taken, it would have raised ClickAdvertise, and the notification list
    // checked below would not be empty.
    hud.Tap(Publicity().gameObject());  // a player tap is not taken
    hud.world.StepSeconds(8);
    EXPECT_FALSE(Clickable(Publicity())) << "still running after the cooldown has ended";
    EXPECT_FALSE(Clickable(Campaign()));

    ASSERT_TRUE(FinishCampaign());
    EXPECT_EQ(Spawned(), 15);
    // Campaign patients are let in past the limit that refuses a player's tap.
    EXPECT_GT(queue.QueueCount(), queue.Capacity);
    EXPECT_TRUE(HandleManager::NotifyCounts().empty()) << "automatic taps raise nothing";
    for (MenuButton* button : {&Publicity(), &Campaign()}) {
        EXPECT_TRUE(Clickable(*button)) << button->gameObject().name();
        EXPECT_FALSE(Grey(*button)) << button->gameObject().name();
    }
    // Two more seconds show that nothing goes on spawning once the fifteen are in.
    hud.world.StepSeconds(2);
    EXPECT_EQ(Spawned(), 15);
}

TEST_F(MenuButtonTest, ThePublicityEffectShowsWhileTheCampaignRuns) {
    auto* object = engine::GameObject::Create("SfxManager");
    auto* child = engine::GameObject::Create("skel_xuanchuan", object);
    // The child is kept inactive while the component is added and given its path, so it first
    // becomes active with the path already set.
    child->SetActive(false);
    auto* effect = child->AddComponent<engine::SkeletonAnimation>();
    effect->skeletonPath = "Skeletons/Effects/xuanchuan";
    child->SetActive(true);
    object->AddComponent<SfxManager>()->skel_xuanchuan = effect;
    hud.world.Step();
    // The child was switched on above, so it must have been hidden again by now. Without this,
    // finding it active after the campaign starts would prove nothing.
    ASSERT_FALSE(child->activeSelf());

    Campaign().OnAdvertiseClickX15();
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(effect->CurrentName(), "chuxian");
    hud.world.StepSeconds(8);
    // The effect passes through three animations: one when the campaign starts, one while it runs
    // and one at its end, after which the object is hidden.
    EXPECT_EQ(effect->CurrentName(), "xuanchuan");
    ASSERT_TRUE(FinishCampaign());
    EXPECT_EQ(effect->CurrentName(), "xiaoshi");
    hud.world.StepSeconds(3);
    EXPECT_FALSE(child->activeSelf());
}

TEST_F(MenuButtonTest, TheCampaignButtonWaitsForTheCooldownAfterTheCampaign) {
    // Longer than the campaign, so publicity is free again while the campaign button still counts
    // down.
    UseCooldown(30);
    Campaign().OnAdvertiseClickX15();
    ASSERT_TRUE(FinishCampaign());
    hud.world.Step();
    EXPECT_TRUE(Clickable(Publicity()));
    EXPECT_FALSE(Clickable(Campaign()));
    EXPECT_TRUE(hud.Child("bt_xc15/t_timer").activeSelf());
    ASSERT_TRUE(hud.clinic.StepUntil([this] { return Clickable(Campaign()); }, 20));
    // Compares absolute game time, which works because the campaign started right after Build,
    // close to time zero.
    EXPECT_NEAR(engine::Time::time(), 30, 1.1);
    EXPECT_FALSE(hud.Child("bt_xc15/t_timer").activeSelf());
}

TEST_F(MenuButtonTest, TheCooldownCountsFromThreeMinutesToOneSecond) {
    UseCooldown(180);
    engine::Text& timer = *Campaign().t_CDTimeTxt;
    EXPECT_FALSE(timer.gameObject().activeSelf());
    Campaign().OnAdvertiseClickX15();
    // Read before any frame is stepped, so the click itself must already have written 03:00.
    std::vector<std::string> shown{timer.text};
    // Notes a text when it differs from the last one, giving one entry per second. The limit of
    // 200 ends the loop if the timer fails to hide after 180.
    while (timer.gameObject().activeSelf() && engine::Time::time() < 200) {
        hud.world.Step();
        if (timer.gameObject().activeSelf() && timer.text != shown.back())
            shown.push_back(timer.text);
    }
    // Entry i shows 180 - i seconds: entry 1 is 179, or 02:59, entry 120 is 60, or 01:00, and
    // entry 179 is 1. The timer hides before 00:00 would appear.
    ASSERT_EQ(shown.size(), 180u);
    EXPECT_EQ(shown.front(), "03:00");
    EXPECT_EQ(shown[1], "02:59");
    EXPECT_EQ(shown[120], "01:00");
    EXPECT_EQ(shown.back(), "00:01");
}

TEST_F(MenuButtonTest, CooldownTextsShowMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Hours are dropped, not turned into minutes: 3725 seconds are 1 hour, 2 minutes and 5 seconds
    // and show as 02:05.
    for (const Case c :
         {Case{180, "03:00"}, Case{61, "01:01"}, Case{59, "00:59"}, Case{3600 + 125, "02:05"}}) {
        EXPECT_EQ(MenuButton::CooldownText(engine::TimeSpan::FromSeconds(c.seconds)), c.text);
    }
}

TEST_F(MenuButtonTest, OutsideTheTutorialTheCampaignButtonOffersTheAdvert) {
    hud.Tap(Campaign().gameObject());
    auto& ads = hud.Window<AdsWindowControl>("p_ads");
    ASSERT_TRUE(ads.gameObject().activeSelf());
    EXPECT_EQ(ads.adsType, AdsType::xuanchuan15);
    // The window keeps hold of the button that opened it, and once the advert has been watched the
    // campaign starts and locks that button.
    EXPECT_EQ(ads.menuButton.get(), &Campaign());
    EXPECT_TRUE(ads.view_xuanchuan15->activeSelf());
    EXPECT_FALSE(ads.view_yiyaodaibiao->activeSelf());
    EXPECT_EQ(MenuButton::AutoTotalNum, 0) << "nothing runs before the advert";

    // Without the publisher's library the advert counts as watched at once.
    hud.world.StepSeconds(0.5);
    hud.Tap(ads.bt_xuanchuan15->gameObject());
    EXPECT_EQ(MenuButton::AutoTotalNum, 15);
    EXPECT_FALSE(Clickable(Campaign()));
    hud.world.StepSeconds(0.5);
    EXPECT_FALSE(ads.gameObject().activeSelf());
}

TEST_F(MenuButtonTest, AtTutorialStep45TheCampaignRunsWithoutAnAdvert) {
    GuideManager::guideIndex = MenuButton::kCampaignGuideStep;
    hud.Tap(Campaign().gameObject());
    EXPECT_EQ(MenuButton::AutoTotalNum, 15);
    EXPECT_FALSE(hud.Child("group_panel/p_ads").activeSelf());
}

TEST_F(MenuButtonTest, TheTaskButtonsMarkWhatCanBeClaimed) {
    engine::GameObject& mark = hud.Child("bt_mainTask/i_mark");
    engine::GameObject& done = hud.Child("bt_mainTask/i_done");
    BeanManager& beans = BeanManager::Instance();
    beans.SetMainTaskFinish(beans.GetCurrentMainTask(), false);
    HandleManager::OnHUDModify();
    // The two buttons use their icons differently. On the main task i_done means the current task
    // is finished and i_mark that it is still open; on bt_task i_mark means there is something to
    // claim.
    EXPECT_TRUE(mark.activeSelf());
    EXPECT_FALSE(done.activeSelf());
    beans.SetMainTaskFinish(beans.GetCurrentMainTask(), true);
    HandleManager::OnHUDModify();
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_TRUE(done.activeSelf());

    // Worked out from the same managers the button depends on, so the check holds whichever tasks
    // the tables make claimable.
    const bool claimable =
        AchieveManager::Instance().GetTaskCanBeGet() || beans.GetDailyTaskCanBeGet();
    EXPECT_EQ(hud.Child("bt_task/i_mark").activeSelf(), claimable);
    EXPECT_EQ(hud.Child("bt_task/i_done").activeSelf(), !claimable);
}

TEST_F(MenuButtonTest, WithEveryMainTaskDoneTheButtonHidesAndTellsSo) {
    MenuButton& mainTask = hud.Menu("bt_mainTask");
    // Task ids count from 0, so the number of tasks is the first id past the last one and stands
    // for having finished them all.
    BeanManager::Instance().SetCurrentMainTask(
        static_cast<int>(DataManager::Instance().MainTasks().size()));
    HandleManager::OnHUDModify();
    EXPECT_FALSE(mainTask.gameObject().activeSelf());
    // Called directly, since the hidden button cannot be tapped. This path shows the tip and
    // reports no use, unlike a click while a task is current.
    mainTask.ButtonClick();
    const auto tips = hud.Tips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(hud.TipText(*tips[0]), "主线任务已全部完成");
    EXPECT_TRUE(AnalyticsManager::SentCounts().empty());
}

TEST_F(MenuButtonTest, TheMainTaskButtonReportsItsUse) {
    hud.Menu("bt_mainTask").ButtonClick();
    EXPECT_EQ(AnalyticsManager::SentCounts().at("ui_click_guide"), 1);
}

}  // namespace
