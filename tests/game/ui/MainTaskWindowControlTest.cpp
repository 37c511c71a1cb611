/*
 * Drives the main-task window as a player would and checks what it shows, pays and opens. Tests
 * first put the save into the wanted state through BeanManager, then open the window, tap a button
 * or call its handler, and let time pass before asking whether it has closed. The goto tests
 * instead overwrite the task held by the open window. A last test walks through the shipped tables
 * to find texts that outgrow their boxes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "game/config/DataManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/save/TaskType.h"
#include "game/ui/BingZhengWindowControl.h"
#include "game/ui/MainTaskWindowControl.h"
#include "game/ui/SheShiWindowControl.h"
#include "game/ui/TextFit.h"
#include "game/ui/WindowWorld.h"

using windowtest::WindowWorld;

namespace {

class MainTaskWindowControlTest : public ::testing::Test {
  protected:
    static MainTaskWindowControl& window() {
        return WindowWorld::Window<MainTaskWindowControl>("p_MainTask");
    }
    static bool Shown(const std::string& path) {
        return WindowWorld::Shown("p_MainTask", "i_back/" + path);
    }
    static std::string Text(const std::string& path) {
        return WindowWorld::TextOf("p_MainTask", "i_back/" + path);
    }
    // Two frames pass after Show so that the window has settled before a test reads or taps it.
    // Save changes that should be visible on opening are made before this call.
    void Open() {
        window().Show();
        world.StepFrames(2);
    }

    WindowWorld world;
};

TEST_F(MainTaskWindowControlTest, ShowsTheCurrentTask) {
    Open();
    EXPECT_EQ(Text("TitleTxt"), "开张大吉");
    EXPECT_EQ(Text("i_image/InfoTxt"), "购买【木头问诊台】");
    EXPECT_EQ(Text("AwardInfoTxt/Item/AwardNumTxt"), "40");
    EXPECT_EQ(WindowWorld::Part("p_MainTask", "i_back/AwardInfoTxt/Item/AwardIconImg")
                  .GetComponent<engine::Image>()
                  ->sprite,
              "Textures/UI/Window/reward_0");
    // An unfinished task offers the way to where it is done; once it is finished the claim button
    // appears.
    EXPECT_TRUE(Shown("GotoBtn"));
    EXPECT_FALSE(Shown("GetBtn"));
}

// A counted task shows how far it is, in the window and on the HUD's button; a purchase does not.
TEST_F(MainTaskWindowControlTest, ACountedTaskShowsItsProgress) {
    Open();
    EXPECT_FALSE(Shown("ProgressInfo")) << "buying a desk is one step";
    window().Close();
    world.StepSeconds(0.5);

    BeanManager& beans = BeanManager::Instance();
    int counted = -1;  // prestige gathered up to a goal
    // Keeps the first task of this type, because counted is no longer negative when a later one
    // comes by. If none is found, the -1 fails the assertion below before it can be used as an id.
    for (const MainTask& task : DataManager::Instance().MainTasks())
        if (task.FinishedType == "7" && counted < 0)
            counted = task.ID;
    ASSERT_GE(counted, 0);
    beans.SetCurrentMainTask(counted);
    const std::string goal = DataManager::Instance().GetMainTask(counted).Finished;
    beans.AddMainTaskProgress(3, TaskType::PINGJIA);
    Open();
    ASSERT_TRUE(Shown("ProgressInfo"));
    EXPECT_EQ(Text("ProgressInfo/t_progress"), "3/" + goal);
    // The bar shows the share of the goal reached: with a goal of 100, a progress of 3 would fill
    // 0.03 of it.
    EXPECT_FLOAT_EQ(WindowWorld::Part("p_MainTask", "i_back/ProgressInfo/progressbg/progress")
                        .GetComponent<engine::Image>()
                        ->fillAmount,
                    3.0f / std::stof(goal));
}

TEST_F(MainTaskWindowControlTest, ClaimPaysAndClosesWhenTheNextIsOpen) {
    BeanManager& beans = BeanManager::Instance();
    beans.SetAdornStatus(100, 0);  // task 0 done
    Open();
    ASSERT_TRUE(Shown("GetBtn"));
    const int64_t silver = beans.GetPlayerSilver();
    world.Tap(WindowWorld::Part("p_MainTask", "i_back/GetBtn"));
    // Silver, current task and claim count are checked straight after the tap, so the payment may
    // not wait for the flying icons or for the window to close.
    EXPECT_EQ(beans.GetPlayerSilver(), silver + 40);
    EXPECT_EQ(beans.GetCurrentMainTask(), 1);
    EXPECT_EQ(RunState::Instance().windows.mainTaskClaims, 1);
    world.StepFrames(12);
    EXPECT_EQ(world.FlyingIcons(), 10);
    world.StepSeconds(1);
    EXPECT_FALSE(WindowWorld::Open("p_MainTask"));
}

// With group 2000 bought early, claiming task 0 makes a finished task current, so the window
// redraws for it instead of closing. The second claim pays 6 prestige and does close, because the
// task after it is still open.
TEST_F(MainTaskWindowControlTest, ClaimStaysOpenWhenTheNextIsAlreadyDone) {
    BeanManager& beans = BeanManager::Instance();
    beans.SetAdornStatus(100, 0);
    beans.SetAdornStatus(2000, 0);  // task 1 done before it is current
    Open();
    world.Tap(WindowWorld::Part("p_MainTask", "i_back/GetBtn"));
    world.StepSeconds(1);
    EXPECT_TRUE(WindowWorld::Open("p_MainTask"));
    EXPECT_EQ(Text("TitleTxt"), "药房开工");
    EXPECT_TRUE(Shown("GetBtn"));
    const int64_t prestige = beans.GetPlayerPrestige();
    world.Tap(WindowWorld::Part("p_MainTask", "i_back/GetBtn"));
    EXPECT_EQ(beans.GetPlayerPrestige(), prestige + 6);
    world.StepSeconds(1);
    EXPECT_FALSE(WindowWorld::Open("p_MainTask"));
    EXPECT_EQ(RunState::Instance().windows.mainTaskClaims, 2);
}

TEST_F(MainTaskWindowControlTest, ClaimOfAnOpenTaskOnlyCloses) {
    Open();
    const int64_t silver = BeanManager::Instance().GetPlayerSilver();
    // Called directly because the claim button is hidden while the task is unfinished. The handler
    // has to check the task itself and pay nothing.
    window().OnGetAward();
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), silver);
    EXPECT_EQ(BeanManager::Instance().GetCurrentMainTask(), 0);
    world.StepSeconds(1);
    EXPECT_FALSE(WindowWorld::Open("p_MainTask"));
}

struct GotoCase {
    const char* name;
    const char* finishedType;
    const char* finished;
    const char* opens;  // the window it opens, or ""
    const char* tip;
    bool staysOpen;
};

class MainTaskGotoTest : public MainTaskWindowControlTest,
                         public ::testing::WithParamInterface<GotoCase> {};

TEST_P(MainTaskGotoTest, GoesToWhereTheTaskIsDone) {
    Open();
    // Changes the task inside the window after opening, so a type can be tried without a table row
    // for it. The save still holds unfinished task 0, which keeps the goto button on screen for
    // the tap.
    window()._taskData.FinishedType = GetParam().finishedType;
    window()._taskData.Finished = GetParam().finished;
    world.Tap(WindowWorld::Part("p_MainTask", "i_back/GotoBtn"));
    world.StepSeconds(1);
    EXPECT_EQ(WindowWorld::Open("p_MainTask"), GetParam().staysOpen);
    const std::string opens = GetParam().opens;
    // With an empty name both comparisons are false, so both windows are expected to stay closed.
    EXPECT_EQ(WindowWorld::Open("p_sheshi"), opens == "p_sheshi");
    EXPECT_EQ(WindowWorld::Open("p_bingzhengInfor"), opens == "p_bingzhengInfor");
    const std::string tip = GetParam().tip;
    // Compares the whole list, so an extra tip fails just as a missing one does.
    EXPECT_EQ(world.Tips(),
              tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{tip});
}

INSTANTIATE_TEST_SUITE_P(
    Types, MainTaskGotoTest,
    ::testing::Values(GotoCase{"Facility", "1", "2000,1", "p_sheshi", "", false},
                      GotoCase{"Illness", "2", "200,1", "p_bingzhengInfor", "", false},
                      GotoCase{"Prestige", "7", "100", "", "升级,建造设施等可提高评价", false},
                      GotoCase{"Publicity", "3", "16", "", "", false},
                      GotoCase{"NotAType", "12", "1", "", "", true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Finished is read as group and level: "2000,1" must select group 2000 at level 1, and "300,2"
// group 300. The handler is called directly because the first jump closes the task window, which
// would leave no button to tap for the second.
TEST_F(MainTaskWindowControlTest, GotoOpensTheLevelTheTaskNames) {
    Open();
    window()._taskData.FinishedType = "1";
    window()._taskData.Finished = "2000,1";
    window().OnGotoTarget();
    const SheShiWindowControl& facility = WindowWorld::Window<SheShiWindowControl>("p_sheshi");
    EXPECT_EQ(facility.groupId, 2000);
    EXPECT_EQ(facility.data.Level, 1);
    window()._taskData.FinishedType = "2";
    window()._taskData.Finished = "300,2";
    window().OnGotoTarget();
    EXPECT_EQ(WindowWorld::Window<BingZhengWindowControl>("p_bingzhengInfor").groupId, 300);
}

}  // namespace

namespace {

TEST(MainTaskWindowTextTest, EveryShippedMainTaskFits) {
    WindowWorld world(windowtest::ShippedTables());
    windowtest::TextFit fit;
    auto& window = WindowWorld::Window<MainTaskWindowControl>("p_MainTask");
    window.Show();
    std::vector<std::string> overflowing;
    // Uses the list index as the task id. Overflowing lines are gathered across the whole loop, so
    // one failure reports them together.
    for (size_t id = 0; id < DataManager::Instance().MainTasks().size(); ++id) {
        BeanManager::Instance().SetCurrentMainTask(static_cast<int>(id));
        window.RefreshInfo();
        for (const std::string& line : fit.Overflowing(window.gameObject()))
            overflowing.push_back(line);
    }
    EXPECT_TRUE(overflowing.empty()) << ::testing::PrintToString(overflowing);
}

}  // namespace
