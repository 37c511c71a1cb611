// Achievements: counting by notification, tiers and claims, the saved records.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/actions/ClaimAchievement.h"
#include "game/config/NotFoundKeyException.h"
#include "game/framework/HandleManager.h"
#include "game/save/GameFixture.h"
#include "game/tasks/AchieveManager.h"

namespace {

using engine::PlayerPrefs;

class AchieveManagerTest : public testkit::GameFixture {
  protected:
    // Boot comes first because the manager is created on first use and then loads the saved
    // records. Each call boots again, so the tests call it once and keep the reference.
    AchieveManager& Achievements() {
        Boot();
        return AchieveManager::Instance();
    }
};

// A count of 60 passes the targets 10 and 50 but not 200. One claim pays one tier, so the silver
// goes from 200 to 300 with the first reward of 100 and to 800 with the second of 500.
TEST_F(AchieveManagerTest, SixtyLitterPickupsPayTwoTiersAtOnce) {
    AchieveManager& achievements = Achievements();
    for (int i = 0; i < 60; ++i) {
        HandleManager::OnNotify(Notify::Junk);
    }
    EXPECT_TRUE(achievements.CanGetReward(600));
    EXPECT_TRUE(achievements.GetTaskCanBeGet());
    EXPECT_EQ(achievements.GetRewardeNum(600), 100);

    const auto first = testkit::Claimed(ClaimAchievement(600));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->reward, 100);
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), 300);
    EXPECT_TRUE(achievements.CanGetReward(600)) << "60 >= 50: claimable again at once";
    const auto second = testkit::Claimed(ClaimAchievement(600));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->reward, 500);
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), 800);

    EXPECT_FALSE(achievements.CanGetReward(600));
    // A claim below the target yields no result. The count is not used up by claims, which is why
    // the progress now reads 60/200 and the bar stands at 0.3.
    EXPECT_EQ(testkit::Claimed(ClaimAchievement(600)), std::nullopt);
    EXPECT_EQ(achievements.GetAchieveName(600), "tier 2");
    EXPECT_EQ(achievements.GetAchieveProgressTxt(600), "60/200");
    EXPECT_FLOAT_EQ(achievements.GetAchieveFillAmount(600), 0.3f);
    EXPECT_FALSE(achievements.GetTaskCanBeGet());
}

TEST_F(AchieveManagerTest, EachTierIsClaimableAtExactlyItsTarget) {
    AchieveManager& achievements = Achievements();
    for (const int target : {10, 50, 200}) {  // group 600's tiers
        // Adds one at a time until the text reads one short of the target: 9/10, then 49/50, then
        // 199/200. The loop can end only because the claim at the bottom moves the text on to the
        // next tier's target.
        while (achievements.GetAchieveProgressTxt(600) !=
               std::to_string(target - 1) + "/" + std::to_string(target))
            achievements.UpdateAchieve(600, 1);
        EXPECT_FALSE(achievements.CanGetReward(600)) << "one short of " << target;
        EXPECT_FALSE(achievements.GetTaskCanBeGet());
        achievements.UpdateAchieve(600, 1);
        EXPECT_TRUE(achievements.CanGetReward(600)) << "at " << target;
        EXPECT_TRUE(achievements.GetTaskCanBeGet());
        ASSERT_TRUE(testkit::Claimed(ClaimAchievement(600)).has_value()) << target;
    }
    EXPECT_TRUE(achievements.GetAchieveDone(600));
}

// With 250 counted, all three tiers can be claimed in a row. Afterwards the text still shows the
// true count, 250/200, while the bar is held at 1 instead of 1.25.
TEST_F(AchieveManagerTest, AfterTheLastTierTheLastTierIsShown) {
    AchieveManager& achievements = Achievements();
    achievements.UpdateAchieve(600, 250);
    for (int tier = 0; tier < 3; ++tier) {
        ASSERT_TRUE(testkit::Claimed(ClaimAchievement(600)).has_value());
    }
    EXPECT_TRUE(achievements.GetAchieveDone(600));
    EXPECT_FALSE(achievements.CanGetReward(600));
    EXPECT_EQ(achievements.GetAchieveName(600), "tier 2");
    EXPECT_EQ(achievements.GetAchieveProgressTxt(600), "250/200");
    EXPECT_FLOAT_EQ(achievements.GetAchieveFillAmount(600), 1.0f);
    // No tier is left to pay, and both reward calls throw instead of returning 0, so callers have
    // to ask CanGetReward first.
    EXPECT_THROW(achievements.GetRewarde(600), std::out_of_range);
    EXPECT_THROW(achievements.GetRewardeNum(600), std::out_of_range);
}

TEST_F(AchieveManagerTest, UpdatesAddOrSetAndSkipStaffLevelGroups) {
    AchieveManager& achievements = Achievements();
    achievements.UpdateAchieve(1000, 20);
    // The third argument makes the update replace the value: 350, where adding would give 370.
    achievements.UpdateAchieve(1000, 350, true);
    EXPECT_EQ(achievements.GetAchieveBean(1000).value, 350);
    achievements.UpdateAchieve(100, 2);
    achievements.UpdateAchieve(100, 3);
    EXPECT_EQ(achievements.GetAchieveBean(100).value, 5);

    int raised = 0;
    AchieveManager::UpdateAchieveProgress().Add([&] { ++raised; });
    // Group 1100 follows a staff level, so a direct update is ignored without an error and without
    // raising the progress event. An unknown group, in contrast, throws.
    achievements.UpdateAchieve(1100, 7);
    EXPECT_EQ(achievements.GetAchieveBean(1100).value, 0);
    EXPECT_EQ(raised, 0);
    EXPECT_THROW(achievements.UpdateAchieve(4200, 1), NotFoundKeyException);
}

// Achievement 1100 belongs to staff group 200 and takes its level as the value, 3 at once, instead
// of counting the level changes.
TEST_F(AchieveManagerTest, AStaffLevelAchievementTakesTheStaffMembersLevel) {
    AchieveManager& achievements = Achievements();
    BeanManager::Instance().SetEmployeeLv(200, 3);
    EXPECT_EQ(achievements.GetAchieveBean(1100).value, 3);
    EXPECT_TRUE(achievements.CanGetReward(1100));
    BeanManager::Instance().SetEmployeeLv(400, 1);
    EXPECT_EQ(achievements.GetAchieveBean(1100).value, 3) << "another staff group";
}

TEST_F(AchieveManagerTest, NotificationRowsCountTheirGroups) {
    AchieveManager& achievements = Achievements();
    struct Case {
        Notify kind;
        NotifyData data;
        int group;
        int value;
    };
    const std::vector<Case> cases = {
        {Notify::ClickAdvertise, {}, 100, 1},
        {Notify::UnlockNewCustomer, {}, 300, 1},
        {Notify::ShouQian, {.amount = 75}, 400, 1},
        {Notify::UpgradeIllness, {.group = 200, .level = 1}, 500, 1},
        {Notify::UpgradeIllness,
         {.group = 200, .level = 2},
         500,
         1},  // only the first level counts
        {Notify::Junk, {}, 600, 1},
        {Notify::GetOutBully, {}, 700, 1},
        {Notify::GetOutThief, {}, 800, 1},
        {Notify::KanbingFinish, {.group = 101}, 900, 1},
    };
    // All cases run on one manager and the counts carry over, so the second UpgradeIllness row
    // expects the 1 left by the first. ShouQian adds 1 for the event, not its amount of 75.
    for (const Case& c : cases) {
        HandleManager::OnNotify(c.kind, c.data);
        EXPECT_EQ(achievements.GetAchieveBean(c.group).value, c.value) << NotifyName(c.kind);
    }
    // Two status changes of the same facility group count as one opening.
    BeanManager::Instance().SetAdornStatus(1300, 0);
    BeanManager::Instance().SetAdornStatus(1300, 1);
    EXPECT_EQ(achievements.GetAchieveBean(200).value, 1) << "facility groups opened";
    BeanManager::Instance().AddPlayerPrestige(40);
    EXPECT_EQ(achievements.GetAchieveBean(1000).value, 40) << "the prestige total";
}

// 3000000000 does not fit the 32-bit record. It is held at 2147483647, where a plain cast would
// wrap to -1294967296 and make the achievement unreachable.
TEST_F(AchieveManagerTest, APrestigeTotalBeyondThirtyTwoBitsIsHeldAtTheRangesEnd) {
    AchieveManager& achievements = Achievements();
    BeanManager::Instance().AddPlayerPrestige(int64_t{3000000000});
    EXPECT_EQ(achievements.GetAchieveBean(1000).value, 2147483647);
    EXPECT_EQ(BeanManager::Instance().GetPlayerPrestige(), 3000000000) << "the wallet is 64-bit";
}

TEST_F(AchieveManagerTest, CreatedOnFirstUseWritingTheFreshRecords) {
    Boot();
    // Booting alone neither creates the manager nor writes its key. The second Instance call below
    // must not initialize it again, hence the single log line.
    EXPECT_FALSE(PlayerPrefs::HasKey("AchieveBeanList"));
    AchieveManager::Instance();
    AchieveManager::Instance();
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Initialize AchieveManager"), 1);
    const std::string stored = PlayerPrefs::GetString("AchieveBeanList");
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. It
    // pins the saved form: groups in ascending order, and the order of the fields within a record.
    EXPECT_EQ(stored.rfind(R"({"100":{"groupId":100,"value":0,"taskProgress":0},"200":)", 0), 0u)
        << stored;

    AchieveManager::Instance().UpdateAchieve(600, 12);
    // At 12 the first target of 10 is met, so this moves the record on to tier 1. Reset then drops
    // the state in memory, and both numbers have to come back from the store.
    AchieveManager::Instance().GetRewarde(600);
    GameState::Reset();
    Boot();
    const AchieveBean& kept = AchieveManager::Instance().GetAchieveBean(600);
    EXPECT_EQ(kept.value, 12);
    EXPECT_EQ(kept.taskProgress, 1);
}

TEST_F(AchieveManagerTest, RecordsOfGroupsNoLongerInTheTableAreKeptButNotListed) {
    // Planted before the manager exists, because it reads the key when it is created.
    PlayerPrefs::SetString("AchieveBeanList",
                           R"({"600":{"groupId":600,"value":3,"taskProgress":0},)"
                           R"("4200":{"groupId":4200,"value":999,"taskProgress":0}})");
    AchieveManager& achievements = Achievements();
    EXPECT_EQ(achievements.GetAchieveBean(600).value, 3);
    EXPECT_EQ(achievements.GetAchieveBean(4200).value, 999);
    EXPECT_FALSE(achievements.GetTaskCanBeGet()) << "the stale record would look claimable";
    const std::vector<int> groups = achievements.GetAchieveGroups();
    EXPECT_EQ(groups.size(), 11u);
    EXPECT_EQ(std::count(groups.begin(), groups.end(), 4200), 0);
    // The record can still be read by its group, but anything that needs the group's tiers throws,
    // since the table has none for it.
    EXPECT_THROW(achievements.CanGetReward(4200), NotFoundKeyException);

    // Any update writes the whole list again, which is the moment a stale record would be lost if
    // only the table's groups were saved.
    achievements.UpdateAchieve(600, 1);
    EXPECT_NE(PlayerPrefs::GetString("AchieveBeanList").find(R"("4200":{"groupId":4200)"),
              std::string::npos)
        << "kept in the store";
}

}  // namespace
