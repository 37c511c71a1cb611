// Facility, illness, staff and patient-type records of the save store.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/config/NotFoundKeyException.h"
#include "game/framework/HandleManager.h"
#include "game/save/GameFixture.h"
#include "game/save/GameHooks.h"
#include "game/tasks/AchieveManager.h"

namespace {

using engine::PlayerPrefs;

// Drives the facility, illness, staff and patient-type records through the store's public calls
// and checks what each call returns, announces and saves. A test boots the store from the config
// tables, changes a record through a setter, then often restarts and reads the record again to
// prove that it reached the preferences. Watch gathers the callbacks that a change fires into one
// list, so their order can be compared as well as their number. It is called after the store has
// started and before the change under test.
class RecordsTest : public testkit::GameFixture {
  protected:
    // Everything a purchase sets in motion, in the order it happens.
    void Watch() {
        // The looped tests call this once per case on the same fixture, so the last case's entries
        // have to go first. Their exact lists also need a restart to drop or replace the earlier
        // subscribers, or every event would be recorded twice.
        events.clear();
        HandleManager::SubscribeHUDModify([this] { events.push_back("hud"); });
        HandleManager::SubscribeAdornModify(
            [this](int group) { events.push_back("adorn " + std::to_string(group)); });
        AchieveManager::UpdateAchieveProgress().Add([this] { events.push_back("achieve"); });
        GameHooks& hooks = GameHooks::Instance();
        // This hook is a single slot that is assigned, while the callbacks above are subscribed.
        hooks.onEmployeeBeanUpdate = [this](int group, int lv) {
            events.push_back("hire " + std::to_string(group) + " " + std::to_string(lv));
        };
    }

    // One entry per callback, such as "adorn 700" or "hire 200 1", with the group and level
    // spelled out so that a wrong argument fails the comparison too.
    std::vector<std::string> events;
};

TEST_F(RecordsTest, ANewInstallOwnsOnlyTheFacilitiesThatCostNothing) {
    const BeanManager& store = Boot();
    const AdornBean& tipBox = store.GetAdornBean(700);
    EXPECT_EQ(tipBox.unlock, 1);
    EXPECT_EQ(tipBox.selectId, 0);
    EXPECT_EQ(tipBox.lockStatus, (std::vector<int>{1, 0, 0}));
    const AdornBean& desk = store.GetAdornBean(100);
    EXPECT_EQ(desk.unlock, 0);
    EXPECT_EQ(desk.lockStatus, (std::vector<int>{0, 0, 0}));
    // The second argument is a zero-based index into lockStatus, so with three entries 2 is the
    // last valid one. An index of 3 and an unknown group both answer false, whereas GetAdornBean
    // throws for an unknown group.
    EXPECT_TRUE(store.GetAdornLvUnlock(700, 0));
    EXPECT_FALSE(store.GetAdornLvUnlock(700, 3)) << "past the end";
    EXPECT_FALSE(store.GetAdornLvUnlock(999, 0));
}

// Member names and order are the save format.
TEST_F(RecordsTest, RecordsAreStoredAsJsonObjectsKeyedByGroup) {
    // The tables are replaced before Boot because the defaults are built from them. A cost of -1
    // gives an owned level and a cost of 5 a locked one, hence [1,0]; the illness with a claim of
    // -1 likewise starts at level 1.
    tables["Adorn"] = R"([{"ID":1,"Group":700,"Level":0,"NormalUnlockCost":-1},
                          {"ID":2,"Group":700,"Level":1,"NormalUnlockCost":5}])";
    tables["Illness"] = R"([{"ID":1,"Group":100,"Level":0,"PrestigeClaim":-1}])";
    tables["Employee"] = R"([{"ID":1,"Group":300,"Level":0}])";
    tables["Customer"] = R"([{"ID":1,"Group":104}])";
    Boot();
    // Whole strings are compared, so a renamed, reordered, added or dropped member fails here.
    // 01/01/0001 is how a time that was never set is written.
    EXPECT_EQ(PlayerPrefs::GetString("Adorn"),
              R"({"700":{"groupId":700,"selectId":0,"unlock":1,"lockStatus":[1,0],)"
              R"("ProductTime":"01/01/0001 00:00:00"}})");
    EXPECT_EQ(PlayerPrefs::GetString("Illness"), R"({"100":{"groupId":100,"lv":1}})");
    EXPECT_EQ(PlayerPrefs::GetString("Employee"),
              R"({"300":{"groupId":300,"lv":0,"workState":1,"cdTime":"01/01/0001 00:00:00",)"
              R"("workDueTime":"01/01/0001 00:00:00"}})");
    EXPECT_EQ(PlayerPrefs::GetString("Customer"),
              R"({"104":{"groupId":104,"attended":true,"unlocked":true,"getReward":false,)"
              R"("GuideFirst":true}})");
}

TEST_F(RecordsTest, SavedLockStatusIsBroughtUpToTheGroupsLength) {
    struct Case {
        const char* saved;
        std::vector<int> loaded;
    };
    // Group 100 has three levels in the tables. An empty or absent array becomes three zeros and
    // [1,1] gains one zero, but the four entries of the last case stay four: the array is
    // lengthened to fit, not cut.
    const std::vector<Case> cases = {
        {R"({"100":{"groupId":100,"selectId":0,"unlock":1,"lockStatus":[]}})", {0, 0, 0}},
        {R"({"100":{"groupId":100,"selectId":0,"unlock":1}})", {0, 0, 0}},
        {R"({"100":{"groupId":100,"selectId":1,"unlock":1,"lockStatus":[1,1]}})", {1, 1, 0}},
        {R"({"100":{"groupId":100,"selectId":1,"unlock":1,"lockStatus":[1,0,1,1]}})", {1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        PlayerPrefs::UseMemory();
        // The value has to be in place before Restart, which is when the store loads its records.
        PlayerPrefs::SetString("Adorn", c.saved);
        const BeanManager& store = Restart();
        EXPECT_EQ(store.GetAdornBean(100).lockStatus, c.loaded);
        EXPECT_EQ(store.GetAdornBean(700).lockStatus, (std::vector<int>{1, 0, 0}))
            << "groups missing from the save get their defaults";
    }
}

// Position 0 of group 100 raises both notifications, while position 2 of group 700 raises just
// UnlockSpecAdorn. Group 700 already owns its level 0 on a new install, so its case buys a later
// level.
TEST_F(RecordsTest, APurchaseRaisesUnlockAdornOnlyForTheGroupsFirstLevel) {
    struct Case {
        int group;
        int position;
        std::vector<std::string> events;
        std::vector<std::pair<std::string, int>> raised;
    };
    const std::vector<Case> cases = {
        // UnlockAdorn counts achievement 200 and redraws; then the facility, and
        // UnlockSpecAdorn's main-task pass and redraw. The camera and the windows are the
        // purchase's business, not the store's.
        {100,
         0,
         {"achieve", "hud", "adorn 100", "hud"},
         {{"UnlockAdorn", 1}, {"UnlockSpecAdorn", 1}}},
        {700, 2, {"adorn 700", "hud"}, {{"UnlockSpecAdorn", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        PlayerPrefs::UseMemory();
        BeanManager& store = Restart();
        Watch();
        store.SetAdornStatus(c.group, c.position);
        EXPECT_EQ(events, c.events);
        // The counts cover the current run only, so the Restart above leaves nothing from the case
        // before.
        EXPECT_EQ(HandleManager::NotifyCounts(), c.raised);
        const AdornBean& bean = store.GetAdornBean(c.group);
        EXPECT_EQ(bean.unlock, 1);
        EXPECT_EQ(bean.selectId, c.position);
        EXPECT_TRUE(store.GetAdornLvUnlock(c.group, c.position));
        // This check comes last because Restart begins a new run, while bean was taken from the
        // one before.
        EXPECT_EQ(Restart().GetAdornBean(c.group).lockStatus[size_t(c.position)], 1)
            << "written at once";
    }
}

TEST_F(RecordsTest, ChoosingAVariantRedrawsTheFacilityAndTheHud) {
    BeanManager& store = Boot();
    Watch();
    store.SetSelectAdorn(700, 1);
    // Unlike a purchase, a choice counts towards no achievement, so no "achieve" entry comes
    // first.
    EXPECT_EQ(events, (std::vector<std::string>{"adorn 700", "hud"}));
    EXPECT_EQ(Restart().GetAdornBean(700).selectId, 1);
}

TEST_F(RecordsTest, OutputAndStandCostsSumTheOwnedLevels) {
    BeanManager& store = Boot();
    EXPECT_EQ(store.GetAdornOutPut(1300), 0);
    // Index 1 is bought before index 0, which shows that the sums follow the owned levels and not
    // the highest or the selected one. Index 1 alone yields 9 and costs 6; index 0 adds 7 and 5,
    // giving 16 and 11.
    store.SetAdornStatus(1300, 1);
    EXPECT_EQ(store.GetAdornOutPut(1300), 9);
    EXPECT_EQ(store.GetAdornOtherOutCost(1300), 6);
    store.SetAdornStatus(1300, 0);
    EXPECT_EQ(store.GetAdornOutPut(1300), 16);
    EXPECT_EQ(store.GetAdornOtherOutCost(1300), 11);
    EXPECT_EQ(store.GetAdornOutPut(999), 0);
}

TEST_F(RecordsTest, IllnessLevels) {
    BeanManager& store = Boot();
    EXPECT_EQ(store.GetIllnessLv(100), 1) << "known from the start";
    EXPECT_EQ(store.GetIllnessLv(200), 0);
    // An unknown group reads as -1, which keeps it apart from 0, a known illness not yet learned.
    // GetIllnessBean throws for the same group.
    EXPECT_EQ(store.GetIllnessLv(999), -1);
    store.SetIllnessLv(200, 2);
    std::vector<int> learned;
    for (const IllnessBean& bean : store.GetUnlockedIllness()) {
        learned.push_back(bean.groupId);
    }
    EXPECT_EQ(learned, (std::vector<int>{100, 200}));
    EXPECT_EQ(Restart().GetIllnessBean(200).lv, 2);
    EXPECT_EQ(HandleManager::NotifyCounts().size(), 0u) << "counts are per run";
    // The store is fetched again because Restart has just begun a new run. The notification is
    // raised even though no illness has group 999.
    BeanManager::Instance().SetIllnessLv(999, 3);
    EXPECT_EQ(HandleManager::NotifyCounts(),
              (std::vector<std::pair<std::string, int>>{{"UpgradeIllness", 1}}));
}

TEST_F(RecordsTest, HiringBringsTheStaffMemberInOnlyAtLevelOne) {
    BeanManager& store = Boot();
    Watch();
    store.SetEmployeeLv(200, 1);
    store.SetEmployeeLv(200, 2);
    // The first count proves that level one announced the hire, the second that level two added no
    // other hire entry. Entries are counted rather than the list compared, as other callbacks may
    // record theirs in between.
    EXPECT_EQ(std::count(events.begin(), events.end(), "hire 200 1"), 1);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("hire", 0) == 0; }),
              1);
    EXPECT_EQ(store.GetEmployeeLv(200), 2);
    EXPECT_EQ(Restart().GetEmployeeLv(200), 2);
}

TEST_F(RecordsTest, TheNurseAndTheGuardAreAlwaysStoredAsWorking) {
    struct Case {
        int group;
        int state;
        int stored;
        bool redraw;
    };
    // Groups 400 and 100 redraw when asked for 0 although they end at 1. Group 200 redraws when it
    // goes to 0 but not when asked for the 1 it already has.
    const std::vector<Case> cases = {
        {400, 0, 1, true}, {100, 0, 1, true}, {200, 0, 0, true}, {200, 1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // The last two cases share group 200. Had the 0 from the third survived, writing 1 in the
        // fourth would be a change and would redraw.
        PlayerPrefs::UseMemory();
        BeanManager& store = Restart();
        Watch();
        store.SetEmployeeState(c.group, c.state);
        EXPECT_EQ(store.GetEmployeeState(c.group), c.stored);
        EXPECT_EQ(events.size(), c.redraw ? 1u : 0u);
        EXPECT_EQ(Restart().GetEmployeeState(c.group), c.stored);
    }
}

TEST_F(RecordsTest, ShiftEndsAndCoolDownsAreKept) {
    BeanManager& store = Boot();
    store.SetEmployeeDueTime(200, Start().AddSeconds(90));
    // The getter hands out a reference to the live record, so this assignment changes memory and
    // writes nothing by itself.
    store.GetEmployeeBean(200).cdTime = Start().AddHours(8);
    store.SetEmployeeState(200, 0);  // the next staff write stores the cool-down too
    BeanManager& next = Restart();
    EXPECT_EQ(next.GetEmployeeDueTime(200), Start().AddSeconds(90));
    EXPECT_EQ(next.GetEmployeeBean(200).cdTime, Start().AddHours(8));
}

TEST_F(RecordsTest, PatientTypesStartUnlockedByTheirRequirements) {
    BeanManager& store = Boot();
    struct Case {
        int group;
        bool unlocked;
        bool attended;
    };
    const std::vector<Case> cases = {
        {101, true, false},   // needs the illness known from the start
        {102, false, false},  // needs an illness not learned yet
        {103, false, false},  // needs prestige
        {104, true, true},    // no requirement at all
        {105, false, false},  // needs a facility
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.GetCustomerUnlock(c.group), c.unlocked) << c.group;
        EXPECT_EQ(store.GetCustomerProp(c.group, [](const CustomerBean& b) { return b.attended; }),
                  c.attended)
            << c.group;
    }
    // The list depends on unlocked and not on attended: 101 is in it although no such patient has
    // come yet.
    EXPECT_EQ(store.GetUnlockedCustomers(), (std::vector<int>{101, 104}));

    store.SetCustomerUnlock(105, true);
    store.SetCustomerBeanProp(105, [](CustomerBean& b) { b.attended = true; });
    // A write to an unknown group is ignored without an exception. The last line of the test
    // confirms that no record was created, since reading 999 then yields a default bean whose
    // groupId is 0.
    store.SetCustomerBeanProp(999, [](CustomerBean& b) { b.attended = true; });
    // The one count comes from SetCustomerUnlock; SetCustomerBeanProp changes a record without
    // notifying.
    EXPECT_EQ(HandleManager::NotifyCounts(),
              (std::vector<std::pair<std::string, int>>{{"UnlockCustomer", 1}}));
    const BeanManager& next = Restart();
    EXPECT_TRUE(next.GetCustomerUnlock(105));
    EXPECT_TRUE(next.GetCustomerProp(105, [](const CustomerBean& b) { return b.attended; }));
    EXPECT_EQ(next.GetCustomerProp(999, [](const CustomerBean& b) { return b.groupId; }), 0);
}

TEST_F(RecordsTest, MissingGroupsThrowWithTheirMessages) {
    BeanManager& store = Boot();
    // The three getters word their messages differently, so each text is pinned separately. For
    // the two below, the exception type alone is checked.
    testkit::ExpectNotFoundMessages({
        {[&] { store.GetAdornBean(999); }, "group 999 not found on AdornBeans"},
        {[&] { store.GetEmployeeLv(999); }, "'999' is not in employee"},
        {[&] { store.GetCustomerUnlock(999); }, "'999' is not in CustomerBean"},
    });
    EXPECT_THROW(store.GetIllnessBean(999), NotFoundKeyException);
    EXPECT_THROW(store.GetEmployeeBean(999), NotFoundKeyException);
}

}  // namespace
