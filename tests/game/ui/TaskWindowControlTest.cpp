/*
 * Checks the task window's three tabs by pushing progress into the save or the achievement
 * manager, opening a tab and tapping its entries. A claim is followed through its whole effect:
 * payment, the entry's new text and place in the list, the mark on the tab, the flying icons and
 * the claim counter. Time moves only when a test advances the fixed clock, and the window learns
 * of it when the refresh handler is called by hand. The last test loads the shipped tables and
 * checks that the texts fit in both languages.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/HandleManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/tasks/AchieveManager.h"
#include "game/ui/AchieveTaskItem.h"
#include "game/ui/DailyTaskItem.h"
#include "game/ui/TaskWindowControl.h"
#include "game/ui/TextFit.h"
#include "game/ui/WindowWorld.h"

using windowtest::WindowWorld;

namespace {

// Paths of the two scrolling lists inside p_task. Their direct children are the entries, so child
// counts and sibling indices can be read as list length and position.
constexpr const char* kDaily = "i_back/view_daily/view_menzhen/Viewport/Content";
constexpr const char* kAchieve = "i_back/view_acher/view_yuangong/Viewport/Content";

// Lookups into the lists and a fresh world for each test. The lookups throw when nothing matches,
// so a test fails at the missing entry instead of going on with a null pointer.
class TaskWindowControlTest : public ::testing::Test {
  protected:
    static TaskWindowControl& window() { return WindowWorld::Window<TaskWindowControl>("p_task"); }
    static engine::GameObject& Content(const char* path) {
        return WindowWorld::Part("p_task", path);
    }
    static std::string TextUnder(const engine::GameObject& entry, const char* path) {
        return entry.FindChild(path)->GetComponent<engine::Text>()->text;
    }
    static bool ShownUnder(const engine::GameObject& entry, const char* path) {
        return entry.FindChild(path)->activeInHierarchy();
    }
    // The list entry of a daily task in the scrolling list.
    static engine::GameObject& DailyEntry(int id) {
        // Matches by the bean's ID and not by position, since entries move when they are finished
        // or claimed. Entries already marked destroyed are skipped, so a rebuild cannot hand back
        // an old one.
        for (const auto& child : Content(kDaily).children()) {
            auto* item = child->GetComponent<DailyTaskItem>();
            if (item != nullptr && item->bean.ID == id && !child->IsDestroyed())
                return *child;
        }
        throw std::runtime_error("no daily entry " + std::to_string(id));
    }
    static engine::GameObject& AchieveEntry(int group) {
        // Matches by group because an entry keeps its group while the tier it shows advances after
        // a claim.
        for (const auto& child : Content(kAchieve).children()) {
            auto* item = child->GetComponent<AchieveTaskItem>();
            if (item != nullptr && item->groupId == group)
                return *child;
        }
        throw std::runtime_error("no achievement entry " + std::to_string(group));
    }
    static int SiblingIndex(const engine::GameObject& entry) { return entry.GetSiblingIndex(); }
    void OpenTab(const char* toggle) {
        // Shows the window and lets two frames pass before tapping the toggle, so the tap meets a
        // window that is already on screen. Progress a test adds beforehand is there when the tab
        // opens.
        window().Show();
        world.StepFrames(2);
        world.Tap(WindowWorld::Part("p_task", std::string("i_back/group_toogle_top/") + toggle));
    }
    static int DailyValue(int id) {
        return BeanManager::Instance().dailyTaskBeans().Find(std::to_string(id))->CurrentValue;
    }

    WindowWorld world;
};

// The small tables hold achievement groups 100 to 1000, ten in all, and six daily tasks. Task 0
// sits in FirstItem outside the scrolling list, which leaves five there. The counts are read
// before Show, so the lists have to be filled when the window is prepared, not when it is opened.
TEST_F(TaskWindowControlTest, ListsEveryAchievementAndTodaysDailyTasks) {
    EXPECT_EQ(Content(kAchieve).children().size(), 10u);
    EXPECT_EQ(Content(kDaily).children().size(), 5u) << "the sixth is the fixed first entry";
    auto* first =
        WindowWorld::Part("p_task", "i_back/view_daily/FirstItem").GetComponent<DailyTaskItem>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bean.ID, 0);
    window().Show();
    world.StepFrames(2);
    EXPECT_TRUE(WindowWorld::Shown("p_task", "i_back/view_acher"));
    EXPECT_FALSE(WindowWorld::Shown("p_task", "i_back/view_daily"));
    EXPECT_EQ(TaskWindowControl::GetIcon(1), "Textures/UI/Window/reward_1");
    // A reward type without an icon gives an empty path.
    EXPECT_EQ(TaskWindowControl::GetIcon(7), "");
}

TEST_F(TaskWindowControlTest, CountsDownToLocalMidnight) {
    EXPECT_EQ(TaskWindowControl::RefreshText(engine::TimeSpan(14, 0, 0)), "刷新时间14小时00分00秒");
    EXPECT_EQ(TaskWindowControl::RefreshText(engine::TimeSpan(3, 7, 9)), "刷新时间03小时07分09秒");
    OpenTab("toggle_meirirenwu");
    // The world's clock stands at 10:00:00, so this makes it 11:02:03 and leaves 12:57:57 until
    // midnight.
    engine::Clock::Advance(engine::TimeSpan(1, 2, 3));
    HandleManager::OnRefreshTimerModifyHandle();
    EXPECT_EQ(WindowWorld::TextOf("p_task", "i_back/view_daily/t_refreshTime"),
              "刷新时间12小时57分57秒");
}

TEST_F(TaskWindowControlTest, DailyClaimPaysOnceAndCountsTowardsAll) {
    BeanManager& beans = BeanManager::Instance();
    // The first argument is a TargetType, not a task ID. Type 1 belongs to task 1, whose target of
    // 3 is reached at once.
    beans.AddDailyTaskFinishValue(1, 3);  // litter: finished
    OpenTab("toggle_meirirenwu");
    engine::GameObject& entry = DailyEntry(1);
    EXPECT_EQ(SiblingIndex(entry), 0) << "a finished task moves to the top";
    EXPECT_TRUE(ShownUnder(entry, "getbtn"));
    EXPECT_EQ(TextUnder(entry, "schedule"), "3/3");
    EXPECT_TRUE(WindowWorld::Shown("p_task", "i_back/group_toogle_top/toggle_meirirenwu/i_mark"));
    // Read after the tab is open and just before the tap, so the difference below is the claim
    // alone.
    const int64_t silver = beans.GetPlayerSilver();

    world.Tap(*entry.FindChild("getbtn"));

    EXPECT_EQ(beans.GetPlayerSilver(), silver + 10);
    EXPECT_EQ(DailyValue(0), 1) << "the task of finishing all counts the claim";
    EXPECT_FALSE(ShownUnder(entry, "getbtn"));
    EXPECT_EQ(TextUnder(entry, "unused/Text"), "已领取");
    // The same entry object is used before and after the claim: claiming reorders the list and
    // does not rebuild it.
    EXPECT_EQ(SiblingIndex(entry), static_cast<int>(Content(kDaily).children().size()) - 1)
        << "a claimed task moves to the bottom";
    EXPECT_FALSE(WindowWorld::Shown("p_task", "i_back/group_toogle_top/toggle_meirirenwu/i_mark"));
    world.StepFrames(12);
    EXPECT_EQ(world.FlyingIcons(), 10);

    // The button is hidden by now, so the handler is called directly. The protection against a
    // second payment must therefore lie in the handler, not in the button's visibility.
    entry.GetComponent<DailyTaskItem>()->OnGetReward();
    EXPECT_EQ(beans.GetPlayerSilver(), silver + 10) << "paid once";
    EXPECT_EQ(DailyValue(0), 1);
    EXPECT_EQ(RunState::Instance().windows.dailyClaims, 1);

    // Task 2 has had no progress, which gives the third state of an entry next to finished and
    // claimed.
    engine::GameObject& other = DailyEntry(2);
    EXPECT_EQ(TextUnder(other, "unused/Text"), "进行中");
}

TEST_F(TaskWindowControlTest, MidnightRebuildsAndTheFirstEntryStillPaysOnce) {
    OpenTab("toggle_meirirenwu");
    // Keeps only the addresses. They are compared later and never dereferenced, because the old
    // entries may be gone after the rebuild.
    const std::vector<engine::GameObject*> before = [] {
        std::vector<engine::GameObject*> objects;
        for (const auto& child : Content(kDaily).children())
            objects.push_back(child.get());
        return objects;
    }();
    // A day later the store draws new tasks; the window finds out at its next tick.
    engine::Clock::Advance(engine::TimeSpan(24, 0, 1));
    HandleManager::OnRefreshTimerModifyHandle();
    world.StepFrames(1);
    ASSERT_EQ(Content(kDaily).children().size(), 5u);
    for (const auto& child : Content(kDaily).children())
        EXPECT_EQ(std::find(before.begin(), before.end(), child.get()), before.end());
    EXPECT_EQ(WindowWorld::TextOf("p_task", "i_back/view_daily/t_refreshTime"),
              "刷新时间13小时59分59秒");

    BeanManager& beans = BeanManager::Instance();
    // Type 0 is the task of finishing the others, with a target of 5, so this completes it without
    // claiming five tasks first.
    beans.AddDailyTaskFinishValue(0, 5);
    HandleManager::OnHUDModify();
    const int64_t prestige = beans.GetPlayerPrestige();
    // FirstItem is not part of the rebuilt list, so its button must not collect another handler
    // with each rebuild. The reward of 20 prestige has to arrive once.
    world.Tap(WindowWorld::Part("p_task", "i_back/view_daily/FirstItem/getbtn"));
    EXPECT_EQ(beans.GetPlayerPrestige(), prestige + 20) << "one handler on the fixed entry";
    // The event name is matched exactly as it is sent, including its three l's.
    EXPECT_EQ(AnalyticsManager::SentCounts().count("dailytask_alll"), 1u);
}

TEST_F(TaskWindowControlTest, AchievementClaimPaysOnceAndMovesOn) {
    AchieveManager& achieve = AchieveManager::Instance();
    // Brings both groups exactly to their first targets. Group 100 has a second tier with a target
    // of 5, while group 400 has only this one, so the two claims end differently.
    achieve.UpdateAchieve(100, 2);
    achieve.UpdateAchieve(400, 3);
    OpenTab("toggle_chengjiu");
    engine::GameObject& publicity = AchieveEntry(100);
    engine::GameObject& coins = AchieveEntry(400);
    EXPECT_TRUE(ShownUnder(publicity, "getbtn"));
    EXPECT_EQ(TextUnder(publicity, "title"), "宣传新手");
    EXPECT_EQ(TextUnder(publicity, "awardinfo/awardnum"), "100");
    EXPECT_TRUE(WindowWorld::Shown("p_task", "i_back/group_toogle_top/toggle_chengjiu/i_mark"));
    const int64_t silver = BeanManager::Instance().GetPlayerSilver();

    world.Tap(*publicity.FindChild("getbtn"));
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), silver + 100);
    EXPECT_EQ(TextUnder(publicity, "title"), "宣传达人") << "on to the next tier";
    // Progress carries over to the next tier: the 2 that finished the first one now count towards
    // 5.
    EXPECT_EQ(TextUnder(publicity, "schedule"), "2/5");
    EXPECT_EQ(TextUnder(publicity, "unused/Text"), "进行中");
    world.StepFrames(12);
    // The reward here is 100 and the daily one was 10, yet both show ten icons, so the number of
    // icons does not simply follow the amount.
    EXPECT_EQ(world.FlyingIcons(), 10);
    // The entry now stands for the unfinished second tier, so a repeated call must pay neither the
    // old reward nor the new one.
    publicity.GetComponent<AchieveTaskItem>()->OnGetReward();
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), silver + 100) << "paid once";

    const int64_t prestige = BeanManager::Instance().GetPlayerPrestige();
    world.StepSeconds(2);
    world.Tap(*coins.FindChild("getbtn"));
    EXPECT_EQ(BeanManager::Instance().GetPlayerPrestige(), prestige + 7);
    EXPECT_EQ(TextUnder(coins, "unused/Text"), "已完成");
    EXPECT_FALSE(ShownUnder(coins, "awardinfo"));
    EXPECT_EQ(SiblingIndex(coins), 9) << "a finished achievement moves to the bottom";
    // Two claims were paid; the repeated call on group 100 must not be counted. With nothing left
    // to collect, the tab's mark goes out as well.
    EXPECT_EQ(RunState::Instance().windows.achieveClaims, 2);
    EXPECT_FALSE(WindowWorld::Shown("p_task", "i_back/group_toogle_top/toggle_chengjiu/i_mark"));
}

// The order tab has no entries, and its lock button answers with a tip only.
TEST_F(TaskWindowControlTest, OrderTabIsEmptyAndLocked) {
    OpenTab("toggle_dingdan");
    EXPECT_TRUE(WindowWorld::Shown("p_task", "i_back/view_order"));
    EXPECT_TRUE(Content("i_back/view_order/view_yuangong/Viewport/Content").children().empty());
    world.Tap(WindowWorld::Part("p_task", "i_back/view_order/bt_lock"));
    EXPECT_EQ(world.Tips(), std::vector<std::string>{"功能开发中!"});
}

}  // namespace

namespace {

TEST(TaskWindowTextTest, ShippedTasksFitTheirEntries) {
    WindowWorld world(windowtest::ShippedTables());
    windowtest::TextFit fit;
    BeanManager& beans = BeanManager::Instance();
    for (int type = 0; type <= 8; ++type)
        beans.AddDailyTaskFinishValue(type, 100000);  // the longest progress texts
    AchieveManager& achieve = AchieveManager::Instance();
    // Pushes the counting achievements far past their targets for long progress texts. Groups of
    // kStaffLevelType are left out and keep the progress they have.
    for (const int group : achieve.GetAchieveGroups()) {
        if (achieve.GetAchieveData(std::to_string(group)).TaskType !=
            AchieveManager::kStaffLevelType)
            achieve.UpdateAchieve(group, 99999);
    }
    auto& window = WindowWorld::Window<TaskWindowControl>("p_task");
    window.Show();
    std::vector<std::string> overflowing;
    // Each tab is opened in turn because only shown texts are measured. The tap comes after the
    // language change and steps two frames, so the window has had time to update before it is
    // measured.
    windowtest::InEachLanguage([&] {
        for (const char* tab : {"toggle_chengjiu", "toggle_meirirenwu", "toggle_dingdan"}) {
            world.Tap(WindowWorld::Part("p_task", std::string("i_back/group_toogle_top/") + tab));
            for (const std::string& line : fit.Overflowing(window.gameObject()))
                overflowing.push_back(line);
        }
    });
    EXPECT_TRUE(overflowing.empty()) << ::testing::PrintToString(overflowing);
}

}  // namespace
