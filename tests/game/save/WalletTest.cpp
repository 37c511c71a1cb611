// The wallet, login days and tip-box keys of the save store.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/TimeSpan.h"
#include "game/framework/HandleManager.h"
#include "game/save/GameFixture.h"
#include "game/save/SaveReport.h"
#include "game/tasks/AchieveManager.h"

namespace {

using engine::PlayerPrefs;

// The two tallies stay empty until a test calls CountRedraws, so a test that checks redraws has to
// call it after its Boot or Restart.
class WalletTest : public testkit::GameFixture {
  protected:
    // Zeroes both tallies before subscribing, so start-up redraws are left out. The callbacks
    // write to this fixture's fields. SpendsBeyondTheBalanceChangeNothing calls it once per case
    // and still expects exactly 3 redraws, which holds only while a callback from an earlier case
    // no longer fires.
    void CountRedraws() {
        hudRedraws = 0;
        counterRefreshes.clear();
        HandleManager::SubscribeHUDModify([this] { ++hudRedraws; });
        HandleManager::UIResModifyHandle().Assign(
            [this](FlyResType type) { counterRefreshes.push_back(type); });
    }

    int hudRedraws = 0;
    std::vector<FlyResType> counterRefreshes;
};

// Nothing is saved beforehand, so each amount comes from the first start itself. The stored keys
// are read as well as the getters, because a start that set the amounts only in memory would pass
// the getter checks.
TEST_F(WalletTest, FirstRunStartsWithTheTuningAmountsOnLoginDayOne) {
    const BeanManager& store = Boot();
    EXPECT_EQ(store.GetPlayerSilver(), 200);
    EXPECT_EQ(store.GetPlayerPrestige(), 0);
    EXPECT_EQ(store.GetPlayerGold(), 0);
    EXPECT_EQ(store.GetPlayerLoginDays(), 1);
    EXPECT_TRUE(store.playerCurrency().PlayerNewDay);
    // Written at once, amounts as decimal texts.
    EXPECT_EQ(PlayerPrefs::GetString("PlayerSilver"), "200");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerGold"), "0");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLoginDay"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerLoginTime"), Start().ToLocalText());

    const auto report = SaveReport::Read();
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->silver, 200);
    EXPECT_EQ(report->login_day, 1);
}

// The day moves on only when at least 48 full hours lie between the saved login time and now:
// 47:59:59 stays on day 1, 48:00:00 gives day 2.
TEST_F(WalletTest, ANewLoginDayNeedsFortyEightHours) {
    struct Case {
        engine::TimeSpan later;
        int day;
        bool newDay;
    };
    const std::vector<Case> cases = {
        {engine::TimeSpan(47, 0, 0), 1, false},
        {engine::TimeSpan(47, 59, 59), 1, false},
        {engine::TimeSpan(48, 0, 0), 2, true},
        {engine::TimeSpan(-30, 0, 0), 1, false},  // clock set back: counts from the new now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.later.TotalHours());
        // Each case begins with an empty store. The first Restart then saves day 1 with Start() as
        // its login time, and the second Restart measures c.later from that.
        PlayerPrefs::UseMemory();
        engine::Clock::SetFixed(Start());
        Restart();
        // A count of 4 is planted between the two starts to show that a new login day sets it back
        // to 0, while a start within the same day, or with the clock behind, leaves it alone.
        PlayerPrefs::SetInt("userRVADS", 4);
        engine::Clock::SetFixed(Start() + c.later);
        const BeanManager& store = Restart();
        EXPECT_EQ(store.GetPlayerLoginDays(), c.day);
        EXPECT_EQ(store.playerCurrency().PlayerNewDay, c.newDay);
        // The saved login time moves in two cases: a new day, or a clock that is behind it. At 47
        // hours it stays at Start(), so the hours of several short absences add up instead of
        // beginning again at each start.
        const bool movedOn = c.newDay || c.later < engine::TimeSpan();
        const engine::DateTime counted = movedOn ? Start() + c.later : Start();
        EXPECT_EQ(store.playerCurrency().PlayerLoginTime, counted);
        EXPECT_EQ(PlayerPrefs::GetString("PlayerLoginTime"), counted.ToLocalText());
        EXPECT_EQ(PlayerPrefs::GetInt("userRVADS"), c.newDay ? 0 : 4);
    }
}

// A device clock set a year ahead for one start, then put right: login days and daily tasks
// go on from the real date instead of waiting a year.
TEST_F(WalletTest, AClockSetAheadOnceDoesNotFreezeTheDays) {
    // Day 1 is saved at Start(). The start a year ahead makes it day 2 and saves a login time 364
    // days later than the next start's clock, which is the state the correction has to handle.
    Boot();
    engine::Clock::SetFixed(Start().AddDays(365));
    const std::string aheadTasks = [&] {
        Restart();
        return PlayerPrefs::GetString("DailyTask");
    }();
    engine::Clock::SetFixed(Start().AddDays(1));
    // Cleared so that the two logged errors checked below can only come from the start that finds
    // the saved times in the future.
    errors.clear();
    BeanManager* store = &Restart();
    EXPECT_EQ(store->GetPlayerLoginDays(), 2) << "the year ahead counted once";
    EXPECT_EQ(PlayerPrefs::GetString("DailyTask"), aheadTasks) << "today's tasks are kept";
    EXPECT_TRUE(LoggedError("PlayerLoginTime")) << "said";
    EXPECT_TRUE(LoggedError("DailyTaskTime"));

    // The correction set the login time to Start() plus 1 day, so this start is 49 hours later and
    // passes the 48-hour limit.
    engine::Clock::SetFixed(Start().AddDays(3).AddHours(1));
    store = &Restart();
    EXPECT_EQ(store->GetPlayerLoginDays(), 3) << "48 hours after the correction, a new day";
    EXPECT_EQ(PlayerPrefs::GetString("DailyTaskTime"),
              Start().AddDays(3).AddHours(1).ToInvariantText())
        << "and new daily tasks";
}

// A refused change returns false, keeps the balance and redraws nothing. A change of 0 counts as
// applied: it redraws the HUD but is not treated as a spend.
TEST_F(WalletTest, SpendsBeyondTheBalanceChangeNothing) {
    struct Case {
        int64_t balance;
        int64_t amount;
        bool applied;
        int64_t after;
    };
    const std::vector<Case> cases = {
        {100, -150, false, 100},
        {150, -150, true, 0},
        {150, -149, true, 1},
        {0, 0, true, 0},
        // Compared in single precision: 2^24 + 1 reads as 2^24, so this spend goes through.
        {16777216, -16777217, true, -1},
        {16777216, -16777218, false, 16777216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " " + std::to_string(c.amount));
        PlayerPrefs::UseMemory();
        // The balances are planted as decimal text, the form the store saves them in, and before
        // Restart, which reads them.
        PlayerPrefs::SetString("PlayerSilver", std::to_string(c.balance));
        PlayerPrefs::SetString("PlayerGold", std::to_string(c.balance));
        PlayerPrefs::SetString("PlayerPrestige", std::to_string(c.balance));
        BeanManager& store = Restart();
        CountRedraws();
        EXPECT_EQ(store.AddPlayerSilver(c.amount), c.applied);
        EXPECT_EQ(store.AddPlayerGold(c.amount), c.applied);
        EXPECT_EQ(store.AddPlayerPrestige(c.amount), c.applied);
        EXPECT_EQ(store.GetPlayerSilver(), c.after);
        EXPECT_EQ(store.GetPlayerGold(), c.after);
        EXPECT_EQ(store.GetPlayerPrestige(), c.after);
        EXPECT_EQ(PlayerPrefs::GetString("PlayerSilver"), std::to_string(c.after));
        // Each of the three applied calls redraws the HUD once.
        EXPECT_EQ(hudRedraws, c.applied ? 3 : 0);
        // Only one of the three spends refreshes a counter and enters the analytics sum, which
        // keeps the minus sign: in the case of 150 the key holds -150, not -450.
        const bool spent = c.applied && c.amount < 0;
        EXPECT_EQ(counterRefreshes.size(), spent ? 1u : 0u);
        EXPECT_EQ(PlayerPrefs::GetInt("Analytics_MoneyExpend"), spent ? int(c.amount) : 0);
    }
}

// The analytics key is a 32-bit integer while the wallet holds 64 bits. Earning 2^32 + 5 therefore
// adds 5 to the analytics and the full 4294967301 to the silver, giving 4294967501.
TEST_F(WalletTest, EarningsCountTheLowThirtyTwoBits) {
    BeanManager& store = Boot();
    EXPECT_TRUE(store.AddPlayerSilver((int64_t{1} << 32) + 5));
    EXPECT_EQ(PlayerPrefs::GetInt("Analytics_MoneyEarning"), 5);
    EXPECT_EQ(store.GetPlayerSilver(), 200 + (int64_t{1} << 32) + 5);
    EXPECT_EQ(Restart().GetPlayerSilver(), 200 + (int64_t{1} << 32) + 5) << "64-bit in the save";
}

// Adding 0 succeeds and redraws the HUD without a notification. Adding 35 raises one, and its
// count of 1 is the number of notifications, not the amount gained.
TEST_F(WalletTest, OnlyAGainOfPrestigeRaisesThePrestigeNotification) {
    BeanManager& store = Boot();
    CountRedraws();
    EXPECT_TRUE(store.AddPlayerPrestige(0));
    EXPECT_EQ(hudRedraws, 1);
    EXPECT_TRUE(HandleManager::NotifyCounts().empty());

    EXPECT_TRUE(store.AddPlayerPrestige(35));
    EXPECT_EQ(HandleManager::NotifyCounts(),
              (std::vector<std::pair<std::string, int>>{{"Prestige", 1}}));
    EXPECT_EQ(AchieveManager::Instance().GetAchieveBean(1000).value, 35);
}

// Kind 0 is silver, 1 is prestige and 2 is gold. The kinds just outside that range, -1 and 3,
// return false and leave all three balances as they were.
TEST_F(WalletTest, CurrencyKindsForwardAndAnUnknownKindIsRefused) {
    BeanManager& store = Boot();
    EXPECT_FALSE(store.AddPlayerCurrency(3, 10));
    EXPECT_FALSE(store.AddPlayerCurrency(-1, 10));
    EXPECT_EQ(store.GetPlayerSilver(), 200);
    EXPECT_EQ(store.GetPlayerPrestige(), 0);
    EXPECT_EQ(store.GetPlayerGold(), 0);
    // Different amounts per kind, so that a call forwarded to the wrong currency shows up in the
    // balances.
    EXPECT_TRUE(store.AddPlayerCurrency(0, 1));
    EXPECT_TRUE(store.AddPlayerCurrency(1, 2));
    EXPECT_TRUE(store.AddPlayerCurrency(2, 3));
    EXPECT_EQ(store.GetPlayerSilver(), 201);
    EXPECT_EQ(store.GetPlayerPrestige(), 2);
    EXPECT_EQ(store.GetPlayerGold(), 3);
}

TEST_F(WalletTest, TipBoxKeys) {
    BeanManager& store = Boot();
    EXPECT_EQ(store.TipBalance(), 0);
    EXPECT_EQ(store.TipTimestamp(), Start().Date()) << "a fresh install reads today at midnight";
    store.SetTipBalance(120);
    store.SetTipTimestamp(Start().AddMinutes(3));
    EXPECT_EQ(PlayerPrefs::GetInt("TipBalance"), 120);
    // Read after a Restart, so the timestamp must have come back from the saved keys with its time
    // of day, not cut to midnight like the fresh value.
    EXPECT_EQ(Restart().TipTimestamp(), Start().AddMinutes(3));
    EXPECT_EQ(BeanManager::Instance().TipBalance(), 120);
}

// The new language reads back at once and the subscribers are called once for the one change.
TEST_F(WalletTest, SettingTheLanguageRaisesTheLanguageList) {
    Boot();
    int raised = 0;
    HandleManager::SubscribeLanguageModify([&] { ++raised; });
    BeanManager::SetLanguage(1);
    EXPECT_EQ(BeanManager::Language(), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Language")) << "the setting itself stores nothing";
}

}  // namespace
