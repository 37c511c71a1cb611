// The main task chain: records, progress by notification, claims and the conversion of a save
// made for older tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/JsonMap.h"
#include "game/actions/ClaimMainTask.h"
#include "game/config/MainTask.h"
#include "game/framework/HandleManager.h"
#include "game/save/GameFixture.h"
#include "game/save/MainTaskChain.h"

namespace {

using engine::PlayerPrefs;

// The part of a task record the tests compare, without its ID, so whole chains can be checked in
// one expression.
struct TaskState {
    bool finished;
    bool claimed;
    int progress;
    bool operator==(const TaskState&) const = default;
};

// GoogleTest prints values through this operator, so a failed comparison of chains shows readable
// fields instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TaskState& s) {
    return out << "{finished " << s.finished << ", claimed " << s.claimed << ", progress "
               << s.progress << "}";
}

class MainTaskTest : public testkit::GameFixture {
  protected:
    // Also checks on the way that each record is stored under the text of its own ID. The result
    // follows the order of the records, so position 2 is expected to be task 2.
    static std::vector<TaskState> States(const BeanManager& store) {
        std::vector<TaskState> states;
        for (const auto& [key, bean] : store.MainTasks().Records()) {
            EXPECT_EQ(key, std::to_string(bean.ID));
            states.push_back({bean.Finised, bean.GetReward, bean.ProgressVal});
        }
        return states;
    }
};

TEST_F(MainTaskTest, AFreshInstallHasOneOpenRecordPerTask) {
    const BeanManager& store = Boot();
    // Six records for the six rows of the small table.
    EXPECT_EQ(States(store), std::vector<TaskState>(6, TaskState{false, false, 0}));
    EXPECT_EQ(store.GetCurrentMainTask(), 0);
    EXPECT_EQ(store.MainTasks().CurrentVersion(), 1);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentMainTask", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentMainTaskVersion"), 1);
    const std::string first = R"({"0":{"ID":0,"Finised":false,"GetReward":false,"ProgressVal":0},)";
    // Finding the text at position 0 means the stored chain starts with it; the later records are
    // left out of the comparison.
    EXPECT_EQ(PlayerPrefs::GetString("MainTask").rfind(first, 0), 0u)
        << PlayerPrefs::GetString("MainTask");
    EXPECT_FALSE(store.GetMainTaskFinish(6)) << "past the last record";
    EXPECT_FALSE(store.GetMainTaskFinish(-1));
}

TEST_F(MainTaskTest, ALaterTaskMetEarlyIsClaimableWhenItBecomesCurrent) {
    BeanManager& store = Boot();
    store.SetAdornStatus(1300, 0);  // task 1's goal, while task 0 is current
    EXPECT_TRUE(store.GetMainTaskFinish(1));
    // Task 1 is met but task 0 is current, so there is nothing to claim yet.
    EXPECT_FALSE(store.GetCurrMainTaskFinish());

    store.SetAdornStatus(100, 0);
    EXPECT_TRUE(store.GetCurrMainTaskFinish());
    const auto first = testkit::Claimed(ClaimMainTask());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->rewardType, 0);
    EXPECT_EQ(first->reward, 40);
    // Task 0 pays 40, so 200 was held before the claim.
    EXPECT_EQ(store.GetPlayerSilver(), 240);
    EXPECT_EQ(store.GetCurrentMainTask(), 1);
    EXPECT_TRUE(store.GetMainTaskGetReward(0));
    // The claim inside this check has effects the lines below rely on: it pays 6 prestige and
    // makes task 2 current.
    EXPECT_FALSE(testkit::Claimed(ClaimMainTask()) == std::nullopt) << "task 1 was met already";
    EXPECT_EQ(store.GetPlayerPrestige(), 6);
    EXPECT_EQ(store.GetCurrentMainTask(), 2);
    EXPECT_EQ(testkit::Claimed(ClaimMainTask()), std::nullopt) << "task 2 is open";
    EXPECT_EQ(Restart().GetCurrentMainTask(), 2);
}

TEST_F(MainTaskTest, NotificationsAdvanceTheirTaskTypes) {
    BeanManager& store = Boot();
    // Two of the three adverts task 2 asks for, one short of its target.
    for (int i = 0; i < 2; ++i) {
        HandleManager::OnNotify(Notify::ClickAdvertise);
    }
    EXPECT_FALSE(store.GetMainTaskFinish(2));
    HandleManager::OnNotify(Notify::ClickAdvertise);
    EXPECT_TRUE(store.GetMainTaskFinish(2));
    EXPECT_EQ(store.GetMainTaskBean(2).ProgressVal, 3);

    // Exactly the goal of task 3. Task 4 below wants staff group 200 at level 2: level 1 falls
    // short, and level 3 passes it without stopping there, so a higher level counts too.
    store.SetIllnessLv(100, 2);
    EXPECT_TRUE(store.GetMainTaskFinish(3));
    store.SetEmployeeLv(200, 1);
    EXPECT_FALSE(store.GetMainTaskFinish(4));
    store.SetEmployeeLv(200, 3);
    EXPECT_TRUE(store.GetMainTaskFinish(4));
}

TEST_F(MainTaskTest, AnHTaskKeepsTheLastReportedValue) {
    BeanManager& store = Boot();
    store.AddMainTaskProgress(5, TaskType::H);
    EXPECT_TRUE(store.GetMainTaskFinish(5));
    // A report replaces the progress instead of adding to it: 5 and then 3 leave 3, not 8.
    store.AddMainTaskProgress(3, TaskType::H);
    EXPECT_EQ(store.GetMainTaskBean(5).ProgressVal, 3);
}

TEST_F(MainTaskTest, ATargetThatDoesNotParseStopsThePassNamingTheTask) {
    // A semicolon stands where the comma between group and level belongs.
    tables["MainTask"] = R"([{"ID":0,"Finished":"100;0","FinishedType":"1","PatchV":1,
                              "MaxPatchVersion":1}])";
    BeanManager& store = Boot();
    try {
        // Booting accepts the table; the target is refused only when progress is reported against
        // it.
        store.SetAdornStatus(100, 0);
        FAIL() << "an unreadable target was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("task 0, member Finished"), std::string::npos)
            << e.what();
    }
}

// A save made when the chain was A, B, C, the player on B, meets tables A, X, B, C.
TEST_F(MainTaskTest, ASaveOfAnOlderChainFindsItsTaskAgainByItsGoal) {
    // A is facility 100 at level 0, B is seven adverts and C is illness 100 at level 2. X, added
    // in the second table, is facility 1300 at level 0.
    tables["MainTask"] = R"([
      {"ID":0,"Finished":"100,0","FinishedType":"1","PatchV":1,"MaxPatchVersion":1},
      {"ID":1,"Finished":"7","FinishedType":"3","PatchV":1},
      {"ID":2,"Finished":"100,2","FinishedType":"2","PatchV":1}])";
    BeanManager& old = Boot();
    old.SetAdornStatus(100, 0);
    ASSERT_TRUE(testkit::Claimed(ClaimMainTask()));
    // Four of seven adverts, so B is left open with progress that has to move along with it.
    for (int i = 0; i < 4; ++i) {
        HandleManager::OnNotify(Notify::ClickAdvertise);
    }
    ASSERT_EQ(old.GetCurrentMainTask(), 1);

    // The raised MaxPatchVersion marks the chain as newer than the save's version 1. B moves from
    // ID 1 to 2 and C from 2 to 3, so matching by ID would pick the wrong task.
    tables["MainTask"] = R"([
      {"ID":0,"Finished":"100,0","FinishedType":"1","PatchV":1,"MaxPatchVersion":2},
      {"ID":1,"Finished":"1300,0","FinishedType":"1","PatchV":2},
      {"ID":2,"Finished":"7","FinishedType":"3","PatchV":1},
      {"ID":3,"Finished":"100,2","FinishedType":"2","PatchV":1}])";
    const BeanManager& converted = Restart();
    EXPECT_EQ(converted.GetCurrentMainTask(), 2) << "B is current again";
    EXPECT_EQ(converted.MainTasks().CurrentVersion(), 2);
    // X lies before the current task, so it counts as finished and claimed although its goal was
    // never met. B keeps its 4, and C is still open.
    EXPECT_EQ(States(converted),
              (std::vector<TaskState>{
                  {true, true, 0}, {true, true, 0}, {false, false, 4}, {false, false, 0}}));

    // Comparing the stored text before and after another boot shows that a converted save is not
    // converted again.
    const std::string chain = PlayerPrefs::GetString("MainTask");
    const BeanManager& again = Restart();
    EXPECT_EQ(again.GetCurrentMainTask(), 2) << "the next boot leaves the chain as it is";
    EXPECT_EQ(PlayerPrefs::GetString("MainTask"), chain);
}

TEST_F(MainTaskTest, APlayerWhoFinishedTheOldChainStartsOnTheFirstNewTask) {
    tables["MainTask"] = R"([
      {"ID":0,"Finished":"100,0","FinishedType":"1","PatchV":1,"MaxPatchVersion":1},
      {"ID":1,"Finished":"700,1","FinishedType":"1","PatchV":1}])";
    BeanManager& old = Boot();
    old.SetAdornStatus(100, 0);
    testkit::Claimed(ClaimMainTask());
    old.SetAdornStatus(700, 1);
    testkit::Claimed(ClaimMainTask());
    // With two tasks, 2 is one past the last record: the whole chain is done.
    ASSERT_EQ(old.GetCurrentMainTask(), 2);

    // The new task takes ID 2, the very position the finished player was left at.
    tables["MainTask"] = R"([
      {"ID":0,"Finished":"100,0","FinishedType":"1","PatchV":1,"MaxPatchVersion":2},
      {"ID":1,"Finished":"700,1","FinishedType":"1","PatchV":1},
      {"ID":2,"Finished":"100,1","FinishedType":"1","PatchV":2}])";
    const BeanManager& converted = Restart();
    EXPECT_EQ(converted.GetCurrentMainTask(), 2);
    // The old tasks stay claimed, so they cannot pay again, and the new one starts open with no
    // progress.
    EXPECT_EQ(States(converted),
              (std::vector<TaskState>{{true, true, 0}, {true, true, 0}, {false, false, 0}}));
}

}  // namespace

namespace {

// What the task window and button show: the count of a task that counts, nothing for a step.
TEST(MainTaskCountTest, CountedTasksShowTheirCountAndStepsNone) {
    struct Case {
        const char* type;
        const char* finished;
        int progress;
        bool done;
        const char* shown;  // null: no count
    };
    // The count is held between 0 and the goal: 70 of 50 shows as 50/50 and -5 as 0/100. A
    // finished task shows its goal whatever its progress, so 3 of 16 becomes 16/16.
    const Case cases[] = {
        {"3", "16", 8, false, "8/16"},      // publicity uses
        {"5", "3", 0, false, "0/3"},        // long campaigns
        {"6", "1,2", 1, false, "1/2"},      // a new screen: the goal is the second number
        {"7", "50", 70, false, "50/50"},    // never past the goal
        {"8", "100", -5, false, "0/100"},   // nor below nothing
        {"3", "16", 3, true, "16/16"},      // finished: the goal reached
        {"1", "100,2", 0, false, nullptr},  // a purchase is one step
        {"2", "100,1", 0, false, nullptr},  // so is an illness level
        {"3", "lots", 0, false, nullptr},   // a target that does not read
        {"3", "0", 0, false, nullptr},      // nor a goal of nothing
    };
    for (const Case& c : cases) {
        MainTask task;
        task.FinishedType = c.type;
        task.Finished = c.finished;
        MainTaskBean bean;
        bean.ProgressVal = c.progress;
        bean.Finised = c.done;
        // Works from the table row and the record alone, which is why this test needs neither an
        // engine nor a store.
        const auto count = MainTaskChain::CountOf(task, bean);
        // The word "none" stands for a missing count on both sides, so a count that should not be
        // there shows up in the failure text.
        const std::string shown = count ? count->Text() : "none";
        EXPECT_EQ(shown, c.shown != nullptr ? c.shown : "none") << c.type << " " << c.finished;
    }
}

}  // namespace
