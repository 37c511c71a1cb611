// The event hub: the callback lists and the dispatch of notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/debug/RunChecksum.h"
#include "game/framework/CallbackList.h"
#include "game/framework/HandleManager.h"
#include "game/save/GameFixture.h"

namespace {

using HandleManagerTest = testkit::GameFixture;

TEST_F(HandleManagerTest, SubscribersAreCalledInTheOrderTheySubscribed) {
    std::vector<std::string> calls;
    // Only this id is kept, because a is the one subscriber that leaves later.
    const int a = HandleManager::SubscribeHUDModify([&] { calls.push_back("a"); });
    HandleManager::SubscribeHUDModify([&] { calls.push_back("b"); });
    HandleManager::SubscribeHUDModify([&] { calls.push_back("c"); });
    HandleManager::OnHUDModify();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    HandleManager::UnsubscribeHUDModify(a);
    HandleManager::UnsubscribeHUDModify(a);  // twice is harmless
    calls.clear();
    HandleManager::OnHUDModify();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c"}));
}

// Changing the list from inside a running call: removals take effect at once, even for a
// subscriber whose turn has not come, while an added one waits for the next Invoke.
TEST(CallbackListTest, SubscribersMayLeaveAndJoinDuringACall) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    int second = 0;
    // Both ids are declared before the first Add so that the lambda can capture them by reference.
    // They get their values before Invoke runs the lambda, which is when it reads them.
    int self = 0;
    self = list.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        list.Remove(self);
        list.Remove(second);  // the one after it: not called any more
        list.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = list.Add([&](int) { calls.push_back("second"); });
    list.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });
    list.Invoke(1);
    // The late subscriber has already joined at this point but is not called with 1; its first
    // value is 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    calls.clear();
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third 2", "late 2"}));
    // Four were added and two removed, which leaves the third and the late one.
    EXPECT_EQ(list.Count(), 2u);
}

TEST(CallbackListTest, AssignReplacesEverySubscriber) {
    CallbackList<FlyResType> list;
    std::vector<FlyResType> seen;
    list.Add([&](FlyResType) { ADD_FAILURE() << "replaced"; });
    // Assign drops the earlier subscriber and returns an id that Remove accepts, just as Add does.
    const int id = list.Assign([&](FlyResType t) { seen.push_back(t); });
    list.Invoke(FlyResType::prestige);
    EXPECT_EQ(seen, (std::vector<FlyResType>{FlyResType::prestige}));
    list.Remove(id);
    EXPECT_TRUE(list.Empty());
}

TEST_F(HandleManagerTest, ATipReachesItsListenersOrElseTheLog) {
    // Clearing the captured log first lets the whole list be compared with this one tip.
    infos.clear();
    HandleManager::OnShowTips("nobody listens");
    EXPECT_EQ(infos, (std::vector<std::string>{"tip: nobody listens"}));
    std::vector<std::string> shown;
    const int id =
        HandleManager::TipsHandle().Add([&](const std::string& t) { shown.push_back(t); });
    HandleManager::OnShowTips("heard");
    EXPECT_EQ(shown, (std::vector<std::string>{"heard"}));
    // The count is still 1 from the first tip, so the log is used only when the listener list is
    // empty.
    EXPECT_EQ(infos.size(), 1u) << "a heard tip is not logged";
    HandleManager::TipsHandle().Remove(id);
    // With the listener removed the tip goes back to the log, and shown keeps its single entry.
    HandleManager::OnShowTips("gone");
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(infos.back(), "tip: gone");
}

TEST_F(HandleManagerTest, TheResourceCounterListDefaultsToNone) {
    std::vector<FlyResType> seen;
    HandleManager::UIResModifyHandle().Assign([&](FlyResType t) { seen.push_back(t); });
    int ticks = 0;
    HandleManager::TimerModifyHandle().Add([&] { ++ticks; });
    // Called without an argument, it must hand none to the listener.
    HandleManager::OnUIResModify();
    HandleManager::OnRefreshTimerModifyHandle();
    EXPECT_EQ(seen, (std::vector<FlyResType>{FlyResType::none}));
    EXPECT_EQ(ticks, 1);
}

TEST_F(HandleManagerTest, EveryNotificationRedrawsTheHud) {
    Boot();
    int redraws = 0;
    HandleManager::SubscribeHUDModify([&] { ++redraws; });
    // Two subscribers make the expected count 2, so a redraw that reached only the first, or ran
    // twice, would show up.
    HandleManager::SubscribeHUDModify([&] { ++redraws; });
    struct Case {
        Notify kind;
        NotifyData data;
    };
    // The redraw must not depend on whether a kind has rows, is in the enumeration or changes a
    // record, so the cases mix these sorts.
    const std::vector<Case> cases = {
        {Notify::UnlockCustomer, {.group = 101}},  // no rows at all
        {Notify::GetOutRich, {}},                  // never raised by the game
        {static_cast<Notify>(40), {}},             // outside the enumeration
        {Notify::KanbingFinish, {.group = 101}},
        {Notify::UpgradeEmpolyee, {.group = 200, .level = 2}},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that 2 means one redraw per subscriber for this notification
        // alone.
        redraws = 0;
        HandleManager::OnNotify(c.kind, c.data);
        EXPECT_EQ(redraws, 2) << static_cast<int>(c.kind);
    }
}

TEST_F(HandleManagerTest, KindsWithoutRowsTouchNoRecord) {
    // This has to come before Boot, which opens the store; afterwards HasInstance could not show
    // that the notification left it closed.
    HandleManager::OnNotify(Notify::UnlockCustomer, {.group = 101});
    EXPECT_FALSE(BeanManager::HasInstance()) << "a kind without rows does not open the store";
    Boot();
    engine::Engine world;  // the fingerprint also looks at a (here empty) floor
    // The records are compared as one text, so a change in whatever Describe covers is noticed
    // without naming the field.
    const std::string before = RunChecksum::Describe();
    for (Notify kind : {Notify::GetOutRich, Notify::Thief, Notify::Bully, Notify::MuchJunk,
                        Notify::Promoter, Notify::FinishPromo, Notify::FullTips, Notify::LookAD,
                        Notify::Kanbing, Notify::UnlockCustomer, Notify::UpgradeAdorn})
        HandleManager::OnNotify(kind, {.group = 101, .level = 1, .amount = 5});
    EXPECT_EQ(RunChecksum::Describe(), before);
    // The counter-check: if Junk did not alter the text either, the equality above would prove
    // nothing.
    HandleManager::OnNotify(Notify::Junk);
    EXPECT_NE(RunChecksum::Describe(), before) << "a kind with rows is seen in the records";
}

// Each kind must move the daily task of its own type. Most kinds add 1, while ShouQian adds the
// amount it carries.
TEST_F(HandleManagerTest, DailyRowsCountTheirTargetTypes) {
    const BeanManager& store = Boot();  // tasks 1 to 5: types 1, 3, 4, 5, 6
    struct Case {
        Notify kind;
        NotifyData data;
        int task;
        int value;
    };
    // The cases share one store and run in order, so task 4 reads 75 after the first payment and
    // 75 + 25 = 100 after the second. Swapping the two would break the expected values.
    const std::vector<Case> cases = {
        {Notify::Junk, {}, 1, 1},
        {Notify::GetOutBully, {}, 2, 1},
        {Notify::GetOutThief, {}, 3, 1},
        {Notify::ShouQian, {.amount = 75}, 4, 75},
        {Notify::ShouQian, {.amount = 25}, 4, 100},
        {Notify::ClickAdvertise, {}, 5, 1},
    };
    for (const Case& c : cases) {
        HandleManager::OnNotify(c.kind, c.data);
        EXPECT_EQ(store.dailyTaskBeans().Find(std::to_string(c.task))->CurrentValue, c.value)
            << NotifyName(c.kind);
    }
    // The two payments together complete task 4; the value of 100 and the flag are separate
    // fields.
    EXPECT_TRUE(store.dailyTaskBeans().Find("4")->Finished);
}

// Counts go up by one for each notification, whatever its amount: ShouQian with 3 is counted once.
// A value outside the enumeration has no name and is listed by its number.
TEST_F(HandleManagerTest, RaisedKindsAreCountedByName) {
    Boot();
    HandleManager::OnNotify(Notify::Junk);
    HandleManager::OnNotify(Notify::Junk);
    HandleManager::OnNotify(Notify::ShouQian, {.amount = 3});
    HandleManager::OnNotify(static_cast<Notify>(40));
    EXPECT_EQ(HandleManager::NotifyCounts(),
              (std::vector<std::pair<std::string, int>>{{"Junk", 2}, {"ShouQian", 1}, {"40", 1}}));
}

}  // namespace
