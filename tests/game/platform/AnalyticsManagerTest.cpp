/*
 * Checks which analytics events finished adverts and tutorial or task steps send, and how often.
 * Each finished advert raises a first-day counter and a per-day counter in the player preferences,
 * and certain counts trigger an event. Moving the clock ends the first day, while a relaunch on a
 * later day starts the daily count again. Sent events are read back by name from the manager's
 * static tally, which is reset around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/framework/GameTestWorld.h"
#include "game/platform/AdsPlatform.h"
#include "game/platform/AnalyticsManager.h"

using gametest::World;

namespace {

class AnalyticsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { AnalyticsManager::ResetForTests(); }
    void TearDown() override { AnalyticsManager::ResetForTests(); }

    // A name that was not sent has no entry in the tally and counts as 0.
    static int Sent(const std::string& name) {
        const auto& sent = AnalyticsManager::SentCounts();
        const auto it = sent.find(name);
        return it != sent.end() ? it->second : 0;
    }
    static void WatchAdvert() { AdsPlatform::OnAdsFinishCall(AdsType::xuanchuan15); }

    World world;
};

// Only the exact counts 1 and 5 send an event. The counter itself goes on, which is why it reads 6
// at the end.
TEST_F(AnalyticsManagerTest, TheFirstAndFifthAdvertOfTheFirstDayAreReportedOnce) {
    WatchAdvert();
    EXPECT_EQ(Sent("firstday_ads_RV_complete1"), 1);
    for (int i = 2; i <= 4; ++i)
        WatchAdvert();
    EXPECT_EQ(Sent("firstday_ads_RV_complete5"), 0);
    WatchAdvert();
    EXPECT_EQ(Sent("firstday_ads_RV_complete5"), 1);
    WatchAdvert();
    EXPECT_EQ(Sent("firstday_ads_RV_complete5"), 1) << "the sixth sends nothing";
    EXPECT_EQ(Sent("firstday_ads_RV_complete1"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsNewUserRVADS"), 6);
}

TEST_F(AnalyticsManagerTest, AfterTheFirstDayTheFirstDayCountStops) {
    AnalyticsManager::Instance();  // writes the first start
    EXPECT_FALSE(engine::PlayerPrefs::GetString("FirstOpenTime").empty());
    WatchAdvert();
    // One hour beyond a full day, measured from the first start written above.
    engine::Clock::Advance(engine::TimeSpan::FromHours(25));
    WatchAdvert();  // the first-day test runs before the events
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsNewUser"), 1);
    for (int i = 0; i < 5; ++i)
        WatchAdvert();
    // One advert on the first day and the one that ends it make 2; the five after that leave this
    // counter alone. The daily counter takes all of them: 1 + 1 + 5 = 7.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsNewUserRVADS"), 2);
    EXPECT_EQ(Sent("firstday_ads_RV_complete5"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("userRVADS"), 7);
}

TEST_F(AnalyticsManagerTest, TheTenthAdvertOfADayIsReportedAndANewDayStartsAgain) {
    // Eleven adverts pass the tenth by one, showing that the event is sent at ten and not again
    // after it.
    for (int i = 1; i <= 11; ++i)
        WatchAdvert();
    EXPECT_EQ(Sent("quest_reward_free_10RV"), 1);

    // A new day as the save store sees it: the next start two days on.
    engine::Clock::Advance(engine::TimeSpan::FromDays(2));
    world.Relaunch();
    // Empties the tally, so the event from the day before does not count in the checks below.
    AnalyticsManager::ResetForTests();
    // Creating the store is the step that sees the new day and sets the daily counter back to 0,
    // so it must come before the next advert.
    BeanManager::Instance();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("userRVADS"), 0);
    for (int i = 1; i <= 9; ++i)
        WatchAdvert();
    EXPECT_EQ(Sent("quest_reward_free_10RV"), 0);
    WatchAdvert();
    EXPECT_EQ(Sent("quest_reward_free_10RV"), 1);

    // The direct call clears the count of 10 without any change of clock.
    AnalyticsManager::Instance().OnNewDays();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("userRVADS"), 0);
}

TEST_F(AnalyticsManagerTest, EachTypeSendsItsOwnName) {
    struct Case {
        AnalyticsType type;
        const char* name;
    };
    for (const Case c : {Case{AnalyticsType::finish_tutorial, "finish_tutorial"},
                         Case{AnalyticsType::ui_click_guide, "ui_click_guide"},
                         Case{AnalyticsType::dailytask_all, "dailytask_alll"}}) {
        AnalyticsManager::Instance().OnAnalytcsEvents(c.type);
        EXPECT_EQ(Sent(c.name), 1) << c.name;
    }
    EXPECT_EQ(Sent("dailytask_alll_newuser"), 1) << "sent with the daily one while new";
    // Marks the player as no longer new, so the second round raises the daily event to 2 and
    // leaves the new-user one at 1.
    engine::PlayerPrefs::SetInt("IsNewUser", 1);
    AnalyticsManager::Instance().OnAnalytcsEvents(AnalyticsType::dailytask_all);
    EXPECT_EQ(Sent("dailytask_alll"), 2);
    EXPECT_EQ(Sent("dailytask_alll_newuser"), 1);
}

TEST_F(AnalyticsManagerTest, AnUnreadableFirstStartIsReportedAndCountsAsNow) {
    engine::PlayerPrefs::SetString("FirstOpenTime", "yesterday");
    // The log must be listening before the manager is created, because the bad value is found and
    // reported at that moment.
    gametest::LogLines log;
    AnalyticsManager::Instance();
    EXPECT_TRUE(
        log.HasError("Saved value FirstOpenTime is unreadable (not a date-time); kept it "
                     "as FirstOpenTime.unreadable and went on with the default"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("FirstOpenTime.unreadable"), "yesterday");
    // Taking now as the first start keeps the player inside the first day.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsNewUser"), 0);
}

}  // namespace
