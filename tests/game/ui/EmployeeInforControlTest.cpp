/*
 * Drives the staff detail window p_employeeInfor through hiring, refusal, upgrading, waiting and
 * resting, and compares the window, its list row and the saved bean. The fixture opens p_jingying
 * on its staff tab; a test then sets the wallet or the bean, opens the detail window by tapping
 * the row, and taps or reads parts by path. Bean and wallet sit in the BeanManager singleton, so
 * tests write them before opening the window, or step the world before reading it again. Waits are
 * passed by advancing the engine clock by hand. The last test needs no window and checks just the
 * wait text.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/floor/GameManager.h"
#include "game/save/BeanManager.h"
#include "game/ui/EmployeeInforControl.h"
#include "game/ui/EmployeeTimers.h"
#include "game/ui/ItemEmployeeControl.h"
#include "game/ui/WindowWorld.h"

using windowtest::WindowWorld;

namespace {

// Both the ID of the Level 0 row and the Group shared by the four rows; Bean() uses it as its key.
constexpr int kCashier = 300;

// The small tables with one staff group of four levels; leaving level 1 waits 30 minutes.
windowtest::Tables StaffTables() {
    // Only the Employee table is replaced; the others stay as SmallTables gives them.
    windowtest::Tables t = windowtest::SmallTables();
    // A purchase uses the row of the level being left: hiring from Level 0 costs 880 and starts no
    // wait, leaving Level 1 costs 5600. In SkillDesc, {3} and {4} take the work and rest times and
    // {0} takes SkillVal1. The tests below repeat these numbers, so change both together.
    t["Employee"] = R"([
 {"ID":300,"Group":300,"Region":1,"Name":"收银员","Description":"捡橡子。","Level":0,"UpdateCost":880,"UpdateTime":0,"PrestigeAddition":5,"IsTipAddition":1,"SkillDesc":"工作{3}秒，休息{4}秒；+{0}","SkillVal1":1,"WorkTime":90,"RestTime":150},
 {"ID":301,"Group":300,"Region":0,"Name":"收银员","Description":"捡橡子。","Level":1,"UpdateCost":5600,"UpdateTime":30,"PrestigeAddition":9,"IsTipAddition":1,"SkillDesc":"工作{3}秒，休息{4}秒；+{0}","SkillVal1":1.5,"WorkTime":90,"RestTime":150},
 {"ID":302,"Group":300,"Region":0,"Name":"收银员","Description":"捡橡子。","Level":2,"UpdateCost":36000,"UpdateTime":60,"PrestigeAddition":15,"IsTipAddition":1,"SkillDesc":"工作{3}秒，休息{4}秒；+{0}","SkillVal1":2,"WorkTime":150,"RestTime":120},
 {"ID":303,"Group":300,"Region":0,"Name":"收银员","Description":"捡橡子。","Level":3,"UpdateCost":0,"UpdateTime":0,"PrestigeAddition":24,"IsTipAddition":1,"SkillDesc":"工作{3}秒，休息{4}秒；+{0}","SkillVal1":4,"WorkTime":210,"RestTime":90}
])";
    return t;
}

class EmployeeInforControlTest : public ::testing::Test {
  protected:
    static constexpr const char* kWindow = "p_employeeInfor";

    EmployeeInforControlTest() : world(StaffTables(), {"p_jingying", "p_employeeInfor"}) {}

    void SetUp() override {
        // The hospital controller moves the camera to a new hire's screen.
        engine::GameObject::Create("GameCamera")->AddComponent<engine::Camera>();
        // The manager gets a frame before the first window is shown, and the camera exists before
        // the manager.
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        world.Step();
        WindowWorld::Window<WindowBase>("p_jingying").Show();
        // Row() searches the list behind this toggle, so the staff tab has to be chosen before a
        // test taps a row.
        world.Tap(WindowWorld::Part("p_jingying", "i_back/group_toggle_top/toggle_yuangong"));
    }
    // Sets the wallet to an exact sum by adding the difference, which may be negative: with 120
    // held, Wallet(6000) adds 5880.
    static void Wallet(int64_t silver) {
        BeanManager& beans = BeanManager::Instance();
        beans.AddPlayerSilver(silver - beans.GetPlayerSilver());
    }
    // The table has one staff group, so the first row found is the cashier's.
    static ItemEmployeeControl& Row() {
        return *WindowWorld::Part("p_jingying", "i_back/view_yuangong/Viewport/Content")
                    .GetComponentInChildren<ItemEmployeeControl>();
    }
    static bool Shown(const std::string& path) {
        return WindowWorld::Shown(kWindow, "i_back/" + path);
    }
    static std::string Text(const std::string& path) {
        return WindowWorld::TextOf(kWindow, "i_back/" + path);
    }
    // Goes through the row's own tap, as a player would. A failed ASSERT here ends just this
    // helper, and the calling test runs on.
    void Open() {
        world.Tap(Row().gameObject());
        ASSERT_TRUE(WindowWorld::Open(kWindow));
    }
    void TapPart(const std::string& path) {
        world.Tap(WindowWorld::Part(kWindow, "i_back/" + path));
    }
    // Returns a reference, so a test can write the level, the wait and the work state straight
    // into the saved data.
    static EmployeeBean& Bean() { return BeanManager::Instance().GetEmployeeBean(kCashier); }

    WindowWorld world;
};

TEST_F(EmployeeInforControlTest, HiringPaysClosesEveryWindowMovesTheCameraAndStartsNoWait) {
    Wallet(1000);
    EXPECT_TRUE(Row().view_lock->activeSelf());
    EXPECT_EQ(Row().t_buyCost->text, "880");
    Open();
    EXPECT_TRUE(Shown("bt_buy"));
    EXPECT_FALSE(Shown("bt_upgrade"));
    EXPECT_EQ(Text("bt_buy/t_buyCost"), "880");
    EXPECT_EQ(Text("type_item1/t_type1_value"), "工作90秒，休息150秒；+1");

    TapPart("bt_buy");
    EXPECT_EQ(Bean().lv, 1);
    // MinValue stands for no wait, because the Level 0 row has an UpdateTime of 0.
    EXPECT_EQ(Bean().cdTime, engine::DateTime::MinValue());
    // 1000 held less the price of 880.
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), 120);
    EXPECT_EQ(BeanManager::Instance().GetPlayerPrestige(), 5);
    EXPECT_GT(world.FlyingIcons(), 0);
    EXPECT_EQ(world.Tips(), std::vector<std::string>{EmployeeInforControl::kHiredTip});
    EXPECT_EQ(GameManager::currCameraStandScreenIndex(), 1);
    // Closing takes some frames, so the windows are checked a second later.
    world.StepSeconds(1);
    EXPECT_FALSE(WindowWorld::Open(kWindow));
    EXPECT_FALSE(WindowWorld::Open("p_jingying"));

    // The next level can be bought at once.
    Wallet(6000);
    WindowWorld::Window<WindowBase>("p_jingying").Show();
    world.StepFrames(2);
    // 6000 covers the 5600 of Level 1 and no wait runs, so the row offers the upgrade and carries
    // its mark.
    EXPECT_TRUE(Row().view_upgrade->activeSelf());
    EXPECT_TRUE(Row().i_mark->activeSelf());
    Open();
    EXPECT_TRUE(Shown("bt_upgrade"));
    EXPECT_FALSE(Shown("view_ziliTimer"));
}

TEST_F(EmployeeInforControlTest, TooFewAcornsIsRefusedWithTheShortfallShown) {
    Wallet(100);
    Open();
    // The price of 880 less the 100 held leaves 780 missing.
    EXPECT_EQ(Text("t_buzu"), "橡子不足，还差780");
    TapPart("bt_buy");
    EXPECT_EQ(world.Tips(), std::vector<std::string>{EmployeeInforControl::kLowAcornsTip});
    // A refused purchase must leave the level, the wallet and the open window as they were.
    EXPECT_EQ(Bean().lv, 0);
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), 100);
    EXPECT_TRUE(WindowWorld::Open(kWindow));
}

// After an upgrade the next waits 30 minutes: the wait ends by itself, or 8 hours earlier for
// an advert.
TEST_F(EmployeeInforControlTest, AnUpgradeStartsTheSeniorityWaitThatAnAdvertShortens) {
    for (const bool advert : {false, true}) {
        SCOPED_TRACE(advert ? "advert" : "waited");
        // Both passes share one world, so the level, the wait and the wallet are put back before
        // each purchase.
        Bean().lv = 1;
        Bean().cdTime = engine::DateTime::MinValue();
        Wallet(50000);
        Open();
        // Read before the tap, since the wait is expected to count from the moment of paying.
        const engine::DateTime paidAt = engine::Clock::Now();
        TapPart("bt_upgrade");
        world.Step();
        EXPECT_EQ(Bean().lv, 2);
        EXPECT_EQ(Bean().cdTime, paidAt.AddMinutes(30));
        EXPECT_FALSE(Shown("bt_upgrade"));
        EXPECT_TRUE(Shown("bt_adBuzuZili"));
        EXPECT_TRUE(Shown("view_ziliTimer"));
        EXPECT_EQ(Text("view_ziliTimer/t_ziliCD"), "00:30:00");
        EXPECT_TRUE(Row().view_cd->activeSelf());
        EXPECT_FALSE(Row().i_mark->activeSelf());

        // The upgrade button is hidden during the wait, so its handler is called directly to show
        // that it refuses by itself too.
        WindowWorld::Window<EmployeeInforControl>(kWindow).Click_Upgrade();
        EXPECT_EQ(world.Tips().back(), EmployeeInforControl::kWaitingTip);
        EXPECT_EQ(Bean().lv, 2);

        engine::Clock::Advance(engine::TimeSpan::FromMinutes(20));
        world.Step();
        EXPECT_EQ(Text("view_ziliTimer/t_ziliCD"), "00:10:00");
        const float progress =
            WindowWorld::Part(kWindow, "i_back/view_ziliTimer/i_ziliBack/i_ziliProgress")
                .GetComponent<engine::Image>()
                ->fillAmount;
        // The bar shows the share of the wait already gone: 20 of 30 minutes.
        EXPECT_NEAR(progress, 2.0 / 3, 1e-3);
        EXPECT_FALSE(Shown("bt_upgrade"));
        if (advert) {
            TapPart("bt_adBuzuZili");
            // The due time moves back to 7 hours 30 minutes before the payment, well behind the
            // present, so the wait is over at once.
            EXPECT_EQ(Bean().cdTime, paidAt.AddMinutes(30).AddHours(-8));
        } else {
            // 20 and 10 minutes together reach the due time without an advert.
            engine::Clock::Advance(engine::TimeSpan::FromMinutes(10));
        }
        world.Step();
        EXPECT_TRUE(Shown("bt_upgrade"));
        EXPECT_FALSE(Shown("bt_adBuzuZili"));
        EXPECT_FALSE(Shown("view_ziliTimer"));
        world.StepFrames(2);
        // 50000 less 5600 leaves 44400, enough for the 36000 of Level 2, so the mark returns.
        EXPECT_TRUE(Row().i_mark->activeSelf());
        // The window has to be gone before the next pass taps the row again.
        WindowWorld::Window<WindowBase>(kWindow).Close();
        world.StepSeconds(1);
    }
}

TEST_F(EmployeeInforControlTest, TheTopLevelOffersNothing) {
    Bean().lv = 3;
    // With an empty wallet a missing t_buzu proves something: the last level has nothing to buy,
    // so no shortfall is reported.
    Wallet(0);
    Open();
    for (const char* part : {"bt_buy", "bt_upgrade", "bt_adBuzuZili", "t_buzu",
                             "type_item0/type_item0_up", "type_item1_up", "view_ziliTimer"}) {
        EXPECT_FALSE(Shown(part)) << part;
    }
    EXPECT_EQ(Text("type_item0/t_type0_value"), "+24");
    EXPECT_TRUE(Row().t_max->activeSelf());
    EXPECT_FALSE(Row().view_upgrade->activeSelf());
}

TEST_F(EmployeeInforControlTest, ARestingMemberShowsTheRestDialInsteadOfItsBadge) {
    Bean().lv = 1;
    Bean().workState = 0;
    // State 0 is rest and state 1 is work; workDueTime is when the current state ends.
    Bean().workDueTime = engine::Clock::Now().AddSeconds(75);  // half of the 150 s rest
    Open();
    world.Step();
    EXPECT_TRUE(Shown("view_timer"));
    EXPECT_FALSE(Shown("i_kind0"));
    EXPECT_FALSE(Shown("i_kind1"));
    const auto& fill = *WindowWorld::Part(kWindow, "i_back/view_timer/view_dial/i_timerFill")
                            .GetComponent<engine::Image>();
    // 75 of 150 seconds are left, so the dial is half full and the needle is expected at -90
    // degrees.
    EXPECT_NEAR(fill.fillAmount, 0.5, 1e-3);
    EXPECT_NEAR(WindowWorld::Part(kWindow, "i_back/view_timer/view_dial/trans_needle")
                    .transform()
                    .localRotation(),
                -90, 0.1);
    EXPECT_TRUE(Row().view_timer->activeSelf());

    // Back at work with the full 90 seconds ahead, the badge replaces the dial after one frame.
    Bean().workState = 1;
    Bean().workDueTime = engine::Clock::Now().AddSeconds(90);
    world.Step();
    EXPECT_TRUE(Shown("i_kind1"));
    EXPECT_FALSE(Shown("view_timer"));
}

// Whole days drop out of the text: 26 hours, 5 minutes and 3 seconds read 02:05:03, since 26
// modulo 24 is 2.
TEST(EmployeeTimers, TheWaitTextShowsHoursModuloADay) {
    const std::pair<int64_t, const char*> cases[] = {{0, "00:00:00"},
                                                     {59, "00:00:59"},
                                                     {3599, "00:59:59"},
                                                     {26 * 3600 + 5 * 60 + 3, "02:05:03"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(EmployeeTimers::WaitText(seconds), text) << seconds;
}

}  // namespace
