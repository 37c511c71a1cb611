// Daily tasks: drawing on the device clock, counting by notification, claiming.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/TimeSpan.h"
#include "game/actions/ClaimDailyTask.h"
#include "game/framework/HandleManager.h"
#include "game/save/GameFixture.h"

namespace {

using engine::PlayerPrefs;

// Reads the drawn tasks through the store. Boot has to run before either helper has a store to
// look at.
class DailyTaskTest : public testkit::GameFixture {
  protected:
    // Keeps the order of the store's records, which lets a test check that task 0 comes last.
    static std::vector<int> Ids(const BeanManager& store) {
        std::vector<int> ids;
        for (const auto& [key, bean] : store.dailyTaskBeans()) {
            ids.push_back(bean.ID);
        }
        return ids;
    }
    static const DailyTaskBean& Bean(const BeanManager& store, int id) {
        // The id must be among the drawn tasks, since the result of Find is dereferenced directly.
        // The reference points into the store, so fetch it again after a Restart.
        return *store.dailyTaskBeans().Find(std::to_string(id));
    }
};

TEST_F(DailyTaskTest, FiveDrawnTasksAndThenTheTaskOfFinishingThem) {
    const BeanManager& store = Boot();
    const std::vector<int> ids = Ids(store);
    ASSERT_EQ(ids.size(), 6u);
    // Compared as a set because the order of the draw is not fixed; only the place of task 0 at
    // the end is.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.begin() + 5), (std::set<int>{1, 2, 3, 4, 5}))
        << "exactly five are drawable on day 1";
    EXPECT_EQ(ids.back(), 0);
    EXPECT_EQ(Bean(store, 4).TaskType, 5);
    EXPECT_EQ(Bean(store, 0).TaskType, 0);
    // The stored time puts the month first, so this is the 7th of March.
    EXPECT_EQ(PlayerPrefs::GetString("DailyTaskTime"), "03/07/2024 10:00:00");
}

TEST_F(DailyTaskTest, TasksDrawnAtElevenAtNightLastTwentyFourHours) {
    struct Case {
        engine::TimeSpan later;
        bool kept;
    };
    // The limit itself is outside: 23:59:59 later keeps the draw, exactly 24 hours later replaces
    // it.
    const std::vector<Case> cases = {
        {engine::TimeSpan(9, 0, 0), true},  // 08:00 next morning
        {engine::TimeSpan(23, 59, 59), true},
        {engine::TimeSpan(24, 0, 0), false},  // 23:00 the next day
        {engine::TimeSpan(30, 0, 0), false},
        {engine::TimeSpan(-5, 0, 0), true},  // clock set back: kept, counted from now
    };
    const engine::DateTime drawn(2024, 3, 7, 23, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.later.TotalHours());
        // Fresh preferences for each case, so no draw is carried over from the one before.
        PlayerPrefs::UseMemory();
        engine::Clock::SetFixed(drawn);
        Restart();
        HandleManager::OnNotify(Notify::Junk);  // some progress to keep
        engine::Clock::SetFixed(drawn + c.later);
        const BeanManager& store = Restart();
        // The period restarts for two reasons: the draw was replaced, or the clock went back. Five
        // hours back gives a start of 18:00 with progress 1 kept; thirty hours on gives 05:00 on
        // the 9th with progress 0.
        const bool fromNow = !c.kept || c.later < engine::TimeSpan();
        EXPECT_EQ(store.DailyTaskTime(), fromNow ? drawn + c.later : drawn);
        // The one piece of litter from before the restart tells a kept draw from a new one, which
        // starts at 0.
        EXPECT_EQ(Bean(store, 1).CurrentValue, c.kept ? 1 : 0);
    }
}

TEST_F(DailyTaskTest, TheTaskWindowsMidnightReloadKeepsTheDraw) {
    engine::Clock::SetFixed(engine::DateTime(2024, 3, 7, 23, 0, 0));
    BeanManager& store = Boot();
    engine::Clock::SetFixed(engine::DateTime(2024, 3, 8, 0, 0, 0));
    // Only one hour has passed since the draw, so a change of date alone must not replace it.
    store.LoadDailyTaskBean();
    EXPECT_EQ(store.DailyTaskTime(), engine::DateTime(2024, 3, 7, 23, 0, 0));
}

TEST_F(DailyTaskTest, WithFewerThanFiveDrawableTheDayHasNone) {
    // Rows 1 to 4 are drawable on day 1 and row 5 only from day 2, so there are four where five
    // are needed. Nothing is stored then, not even task 0.
    tables["DailyTasks"] = R"([
      {"ID":0,"Target":5,"TargetType":0,"DayofNum":-1},
      {"ID":1,"Target":1,"TargetType":1,"DayofNum":1},
      {"ID":2,"Target":1,"TargetType":3,"DayofNum":1},
      {"ID":3,"Target":1,"TargetType":4,"DayofNum":1},
      {"ID":4,"Target":1,"TargetType":6,"DayofNum":1},
      {"ID":5,"Target":1,"TargetType":7,"DayofNum":2}])";
    const BeanManager& store = Boot();
    EXPECT_TRUE(store.dailyTaskBeans().Empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("DailyTask"));
    EXPECT_FALSE(PlayerPrefs::HasKey("DailyTaskTime"));
}

TEST_F(DailyTaskTest, APatientTypeTaskCountsOnlyItsOwnType) {
    // Exactly five drawable tasks, so the type-8 task is among them.
    tables["DailyTasks"] = R"([
      {"ID":0,"Target":5,"TargetType":0,"DayofNum":-1},
      {"ID":1,"Target":2,"TargetType":8,"Npc":3,"DayofNum":1},
      {"ID":2,"Target":4,"TargetType":7,"DayofNum":1},
      {"ID":3,"Target":1,"TargetType":1,"DayofNum":1},
      {"ID":4,"Target":1,"TargetType":3,"DayofNum":1},
      {"ID":5,"Target":1,"TargetType":4,"DayofNum":1}])";
    const BeanManager& store = Boot();
    // Group 4 moves only task 2, and group 3 moves both, so after these two patients task 1 stands
    // at 1 and task 2 at 2.
    HandleManager::OnNotify(Notify::KanbingFinish, {.group = 4});
    HandleManager::OnNotify(Notify::KanbingFinish, {.group = 3});
    EXPECT_EQ(Bean(store, 1).CurrentValue, 1);
    EXPECT_EQ(Bean(store, 2).CurrentValue, 2) << "every treated patient";
    HandleManager::OnNotify(Notify::KanbingFinish, {.group = 3});
    EXPECT_TRUE(Bean(store, 1).Finished);
    HandleManager::OnNotify(Notify::KanbingFinish, {.group = 3});
    EXPECT_EQ(Bean(store, 1).CurrentValue, 3) << "counting goes on after the target";
}

TEST_F(DailyTaskTest, CollectedAmountsBeyondThirtyTwoBitsCountSaturated) {
    const BeanManager& store = Boot();
    // Three thousand million is above the largest 32-bit int, 2147483647, so the count is held
    // there. The target of 100 is still met.
    HandleManager::OnNotify(Notify::ShouQian, {.amount = 3000000000});
    EXPECT_EQ(Bean(store, 4).CurrentValue, 2147483647);
    EXPECT_TRUE(Bean(store, 4).Finished);
    // Adding the largest 64-bit amount, then a small one, checks that the sum itself neither wraps
    // nor falls back.
    HandleManager::OnNotify(Notify::ShouQian, {.amount = INT64_MAX});
    HandleManager::OnNotify(Notify::ShouQian, {.amount = 5});
    EXPECT_EQ(Bean(store, 4).CurrentValue, 2147483647) << "stays at the end of the range";
    EXPECT_TRUE(errors.empty());
}

TEST_F(DailyTaskTest, ClaimsCountTowardsTheTaskOfFinishingTheOthers) {
    BeanManager& store = Boot();
    EXPECT_FALSE(store.GetDailyTaskCanBeGet());
    EXPECT_EQ(testkit::Claimed(ClaimDailyTask(1)), std::nullopt) << "not finished yet";
    // From here to the adverts, each of tasks 1 to 5 gets exactly its target: 3 litter, 2 thieves,
    // 2 bullies, 100 collected and 5 adverts.
    for (int i = 0; i < 3; ++i) {
        HandleManager::OnNotify(Notify::Junk);
    }
    HandleManager::OnNotify(Notify::GetOutThief);
    HandleManager::OnNotify(Notify::GetOutThief);
    HandleManager::OnNotify(Notify::GetOutBully);
    HandleManager::OnNotify(Notify::GetOutBully);
    HandleManager::OnNotify(Notify::ShouQian, {.amount = 100});
    for (int i = 0; i < 5; ++i) {
        HandleManager::OnNotify(Notify::ClickAdvertise);
    }
    EXPECT_TRUE(store.GetDailyTaskCanBeGet());

    int64_t silver = store.GetPlayerSilver();
    // These four tasks pay silver, 10 + 11 + 12 + 13 = 46 in all. Task 5 is left out because it
    // pays prestige.
    for (const int id : {1, 2, 3, 4}) {
        const auto reward = testkit::Claimed(ClaimDailyTask(id));
        ASSERT_TRUE(reward.has_value()) << id;
        EXPECT_FALSE(reward->finishedAllDaily);
        silver += reward->reward;
    }
    EXPECT_EQ(store.GetPlayerSilver(), silver);
    EXPECT_EQ(testkit::Claimed(ClaimDailyTask(1)), std::nullopt) << "claimed once only";
    // Task 0 counts claims, not finished tasks: four of its five are in, although all five others
    // are finished.
    EXPECT_FALSE(Bean(store, 0).Finished);
    ASSERT_TRUE(testkit::Claimed(ClaimDailyTask(5)).has_value());
    EXPECT_EQ(store.GetPlayerPrestige(), 2);
    EXPECT_TRUE(Bean(store, 0).Finished);
    const auto all = testkit::Claimed(ClaimDailyTask(0));
    ASSERT_TRUE(all.has_value());
    EXPECT_TRUE(all->finishedAllDaily);
    // Task 5 paid 2 and task 0 pays 20.
    EXPECT_EQ(store.GetPlayerPrestige(), 22);
    EXPECT_FALSE(store.GetDailyTaskCanBeGet());
    EXPECT_TRUE(Bean(Restart(), 0).Geted);
}

TEST_F(DailyTaskTest, AClaimedTaskStaysClaimedWhenMoreProgressComes) {
    BeanManager& store = Boot();  // task 1: three pieces of litter
    for (int i = 0; i < 3; ++i)
        HandleManager::OnNotify(Notify::Junk);
    ASSERT_TRUE(testkit::Claimed(ClaimDailyTask(1)).has_value());
    const int64_t silver = store.GetPlayerSilver();
    // Eight pieces against a target of 3: going past the target again must not reopen the claimed
    // task.
    for (int i = 0; i < 5; ++i)
        HandleManager::OnNotify(Notify::Junk);
    EXPECT_TRUE(Bean(store, 1).Geted);
    EXPECT_TRUE(Bean(store, 1).Finished);
    EXPECT_EQ(testkit::Claimed(ClaimDailyTask(1)), std::nullopt) << "no second reward";
    EXPECT_EQ(store.GetPlayerSilver(), silver);
    EXPECT_FALSE(store.GetDailyTaskCanBeGet()) << "nothing else is finished";
    EXPECT_TRUE(Bean(Restart(), 1).Geted);
}

}  // namespace

namespace {

// A save drawn under older tables may hold a task the shipped table has dropped; the
// notification must not stop the game.
TEST_F(DailyTaskTest, ADrawnTaskGoneFromTheTablesCountsNothingAndStopsNothing) {
    Boot();
    testkit::Tables older = tables;
    // Drop daily task 1 (litter, type 1) from the tables the next run starts with.
    const std::string row =
        R"( {"ID":1,"Npc":-1,"Target":3,"TargetType":1,"Reward":10,"RewardType":0,"DayofNum":1},)";
    // The row is searched as exact text, leading space and trailing comma included, so it must be
    // changed together with SmallTables. The extra character erased is the line break.
    const size_t at = tables["DailyTasks"].find(row);
    ASSERT_NE(at, std::string::npos);
    tables["DailyTasks"].erase(at, row.size() + 1);
    BeanManager& store = Restart();
    ASSERT_NE(store.dailyTaskBeans().Find("1"), nullptr) << "the drawn task stays in the save";
    // The task is still in the save but has no row to count by, so the notification is logged as
    // an error and leaves its progress at 0.
    EXPECT_NO_THROW(HandleManager::OnNotify(Notify::Junk));
    EXPECT_TRUE(LoggedError("drawn task 1"));
    EXPECT_EQ(Bean(store, 1).CurrentValue, 0);
    tables = older;
}

}  // namespace
