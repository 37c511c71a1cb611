/*
 * Checks the tip arithmetic without a scene. Rate and Capacity are summed from the design tables
 * and the levels marked in a save, so those cases start from a new save. Credit, for time away,
 * and AddMinute, for a minute of play, take plain numbers and need no fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "TipTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/TimeSpan.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/economy/TipIncome.h"

namespace {

using engine::TimeSpan;
using Levels = std::vector<std::pair<int, int>>;  // (group, position)

// The fixture's tables are replaced with the tip tables before a test calls Save, which restarts
// the store.
class TipIncomeTest : public testkit::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        tables = tiptest::TipTables();
    }
    // A fresh save with these facility levels bought and staff levels hired.
    BeanManager& Save(const Levels& bought, const Levels& hired) {
        // Memory prefs are set up before the restart, so the store comes up without the levels of
        // the case before. Use the returned store until the next Save.
        engine::PlayerPrefs::UseMemory();
        BeanManager& store = Restart();
        for (const auto& [group, position] : bought)
            store.SetAdornStatus(group, position);
        for (const auto& [group, lv] : hired)
            store.SetEmployeeLv(group, lv);
        return store;
    }
};

TEST_F(TipIncomeTest, RateCountsEveryOwnedLevelAndTippingStaffCapacityTheBoxsLevels) {
    struct Case {
        const char* what;
        Levels bought;
        Levels hired;
        int rate;
        int capacity;
    };
    // Sums can be followed in the tables: the box gives 4, group 100 adds 3 and 5, hence 12 in the
    // last case. A tipper's 2.9 is cut to 2, and a staff level without a row adds 0. The second
    // box level raises the capacity to 500 + 4500 but not the rate.
    const Case cases[] = {
        {"nothing bought", {}, {}, 0, 0},
        {"the box's first level", {{700, 0}}, {}, 4, 500},
        // Owned levels are marked by position: the record of Level 2 sits at position 1.
        {"one level past the first", {{100, 1}}, {}, 3, 0},
        {"levels adding 3 and 5", {{100, 1}, {100, 2}}, {}, 8, 0},
        {"both box levels", {{700, 0}, {700, 1}}, {}, 4, 5000},
        {"a tipper at SkillVal1 2.9", {}, {{100, 1}}, 2, 0},
        {"staff whose row is no tipper", {}, {{300, 1}}, 0, 0},
        {"staff above the table's levels", {}, {{100, 7}}, 0, 0},
        {"box and both levels", {{700, 0}, {100, 1}, {100, 2}}, {}, 12, 500},
    };
    for (const Case& c : cases) {
        const BeanManager& store = Save(c.bought, c.hired);
        EXPECT_EQ(TipIncome::Rate(DataManager::Instance(), store), c.rate) << c.what;
        EXPECT_EQ(TipIncome::Capacity(DataManager::Instance(), store), c.capacity) << c.what;
    }
}

TEST(TipIncomeCredit, WholeMinutesAwayAtTheRateUpToTheCapacity) {
    struct Case {
        const char* what;
        int balance;
        TimeSpan away;
        int rate;
        int capacity;
        int expected;
    };
    // Roughly 12.2 million minutes; at 10000 each that is about 1.2e11, far beyond an int, so the
    // product has to be held to the capacity without wrapping.
    const TimeSpan since2001 =
        engine::DateTime(2024, 3, 7, 10, 0, 0) - engine::DateTime(2001, 1, 1);
    // The longest span two DateTimes can make, paired below with the largest rate.
    const TimeSpan forever = engine::DateTime::MaxValue() - engine::DateTime::MinValue();
    // The edges around the capacity: 490 + 5 * 12 = 550 is cut to 500, while 440 + 60 lands on it
    // exactly. A negative balance is raised to 0 even when no time is credited.
    const Case cases[] = {
        {"50 min 40 s at 12, capped", 0, TimeSpan(0, 50, 40), 12, 500, 500},
        {"10 min 59 s at 12", 0, TimeSpan(0, 10, 59), 12, 5000, 120},
        {"under a minute", 7, TimeSpan(0, 0, 59), 12, 500, 7},
        {"nearly full", 490, TimeSpan(0, 5, 0), 12, 500, 500},
        {"exactly full", 440, TimeSpan(0, 5, 0), 12, 500, 500},
        {"clock set back an hour", 100, TimeSpan(-1, 0, 0), 12, 500, 100},
        {"clock set back, empty box", 0, TimeSpan(-1, 0, 0), 12, 500, 0},
        {"a balance below 0 from an older save", -40, TimeSpan(-1, 0, 0), 12, 500, 0},
        {"not bought", 0, TimeSpan(8, 0, 0), 12, 0, 0},
        {"since 2001 at 10000", 0, since2001, 10000, 5000, 5000},
        {"all of time at the largest rate", 0, forever, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TipIncome::Credit(c.balance, c.away, c.rate, c.capacity), c.expected) << c.what;
}

TEST(TipIncomeCredit, AMinuteOfPlayStopsAtTheCapacityAndSaysWhenItRanOver) {
    struct Case {
        int balance;
        int rate;
        int capacity;
        int expected;
        bool overflowed;
    };
    // Overflow means that part of the gain was lost, not that the box is full: 488 + 12 = 500
    // fits, 495 + 12 = 507 does not, and a full box at rate 0 loses nothing. With capacity 0 the
    // whole gain is lost. The last row's sum would not fit in an int.
    const Case cases[] = {
        {0, 12, 500, 12, false},
        {488, 12, 500, 500, false},
        {495, 12, 500, 500, true},
        {500, 12, 500, 500, true},
        {500, 0, 500, 500, false},
        {0, 12, 0, 0, true},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, true},
    };
    for (const Case& c : cases) {
        const TipIncome::Minute minute = TipIncome::AddMinute(c.balance, c.rate, c.capacity);
        EXPECT_EQ(minute.balance, c.expected) << c.balance << " + " << c.rate;
        EXPECT_EQ(minute.overflowed, c.overflowed) << c.balance << " + " << c.rate;
    }
}

}  // namespace
