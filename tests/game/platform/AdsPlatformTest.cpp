/*
 * Checks rewarded adverts and the rating reward, both without a platform library and with the
 * simulated one. Without it the reward callback runs inside the request; with it the callback
 * waits in one static slot until the video ends, so tests must step the world's time. Requests and
 * rewards are counted in RunState, and finished adverts in the player preferences. The bridge
 * object receives the library's answers and carries the AdsPlatform component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/config/DataManager.h"
#include "game/framework/GameTestWorld.h"
#include "game/platform/AdsPlatform.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/KorvuManager.h"
#include "game/platform/SimSdk.h"
#include "game/run/RunState.h"

using gametest::World;

namespace {

class AdsPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // These are static states that outlive a test object, so they are cleared both before and
        // after each test.
        AdsPlatform::ResetForTests();
        AnalyticsManager::ResetForTests();
        KorvuManager::isIncludeAd = false;
    }
    void TearDown() override { SetUp(); }

    // The simulated library in use, adverts ready at once.
    SimSdk& UseSim() {
        // Adverts are ready without waiting and last 5 seconds, which the time steps in the tests
        // rely on.
        SimSdkConfig config;
        config.advertReadySeconds = 0;
        config.advertSeconds = 5;
        auto sim = std::make_unique<SimSdk>(config, dir_);
        // Taken before the move: ownership passes to PlatformSdk but the object stays where it is.
        // The reference is good until another library is installed.
        SimSdk& ref = *sim;
        PlatformSdk::Install(std::move(sim));
        GameSettings settings;
        settings.isUseSdk = true;
        DataManager::UseGameSettings(settings);
        return ref;
    }
    // Compares the whole logged text, so the call name and its argument must both match.
    int Count(const SimSdk& sim, const std::string& call) const {
        int n = 0;
        for (const std::string& c : sim.calls())
            n += c == call ? 1 : 0;
        return n;
    }

    World world;
    std::string dir_ = ::testing::TempDir();
};

TEST_F(AdsPlatformTest, WithoutTheLibraryEveryAdvertPaysAtOnceAndCounts) {
    std::vector<std::string> paid;
    for (const char* page : {AdsPlatform::PAGE_TIP, AdsPlatform::PAGE_MONEY}) {
        AdsPlatform::ShowRewardedAdvert(page, [&paid, page] {
            paid.emplace_back(page);
            // The reward callback itself reports the finished advert; that call raises the saved
            // counters checked below.
            AdsPlatform::OnAdsFinishCall(AdsType::qianxiangshuangbei);
        });
    }
    EXPECT_EQ(paid, (std::vector<std::string>{"tip", "money"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("userRVADS"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsNewUserRVADS"), 2);
    EXPECT_EQ(RunState::Instance().ads.requested, 2);
    EXPECT_EQ(RunState::Instance().ads.rewarded, 2);
    // Two adverts were finished, yet the event for the first one is sent once.
    EXPECT_EQ(AnalyticsManager::SentCounts().at("firstday_ads_RV_complete1"), 1);
}

TEST_F(AdsPlatformTest, TwoRequestsBeforeTheFirstEndsPayOnlyTheSecondOnce) {
    SimSdk& sim = UseSim();
    KorvuManager::Instance();
    int first = 0;
    int second = 0;
    // The second request comes at second 1, while the first video is still running until second 5,
    // and takes over the callback slot. Time then goes to 5.5 and on to 11.5, long enough for
    // another 5-second video, and still only one reward is paid.
    AdsPlatform::ShowRewardedAdvert(AdsPlatform::PAGE_TIP, [&first] { ++first; });
    world.StepSeconds(1);
    AdsPlatform::ShowRewardedAdvert(AdsPlatform::PAGE_MONEY, [&second] { ++second; });
    EXPECT_EQ(Count(sim, "GameUiClick money"), 1);
    world.StepSeconds(4.5);  // the first video ends
    world.StepSeconds(6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(RunState::Instance().ads.requested, 2);
    EXPECT_EQ(RunState::Instance().ads.rewarded, 1);
    EXPECT_FALSE(AdsPlatform::FinishWatchVideo) << "the slot is cleared";

    KorvuManager::Instance().GetComponent<AdsPlatform>()->OnFinishWatchVideo("");
    EXPECT_EQ(second, 1) << "a late answer finds nothing pending";
}

TEST_F(AdsPlatformTest, NoAdvertReadyPaysNothing) {
    SimSdk& sim = UseSim();
    // Copied before the next Install, which replaces the library that sim refers to.
    SimSdkConfig later = sim.config();
    later.advertReadySeconds = 100;
    PlatformSdk::Install(std::make_unique<SimSdk>(later, dir_));
    bool paid = false;
    AdsPlatform::ShowRewardedAdvert(AdsPlatform::PAGE_ADORN, [&paid] { paid = true; });
    // Six seconds would cover a whole 5-second video, but readiness needs 100, so nothing plays
    // and the request is not counted either.
    world.StepSeconds(6);
    EXPECT_FALSE(paid);
    EXPECT_EQ(RunState::Instance().ads.requested, 0);
}

TEST_F(AdsPlatformTest, TheBridgeObjectIsMadeOnceAndAllowsAdvertsWithoutTheLibrary) {
    KorvuManager& bridge = KorvuManager::Instance();
    EXPECT_EQ(bridge.gameObject().name(), "KorvuPlatform");
    EXPECT_NE(bridge.GetComponent<AdsPlatform>(), nullptr);
    // Comparing addresses shows that the second call returns the same object.
    EXPECT_EQ(&KorvuManager::Instance(), &bridge);
    EXPECT_TRUE(bridge.CanBeShowRewardAds());
}

TEST_F(AdsPlatformTest, WithTheLibraryAdvertsWaitForItsWordAndTheSwitch) {
    UseSim();
    KorvuManager& bridge = KorvuManager::Instance();
    EXPECT_FALSE(KorvuManager::isIncludeAd);
    struct Case {
        const char* text;
        bool included;
    };
    // The cases run in order on one bridge: maybe arrives while the flag is on and the empty text
    // while it is off, and both leave it as it was. Case does not matter for true.
    for (const Case c : {Case{"TRUE", true}, Case{"maybe", true}, Case{"false", false},
                         Case{"", false}, Case{"True", true}}) {
        bridge.OnIncludeAd(c.text);
        EXPECT_EQ(KorvuManager::isIncludeAd, c.included) << c.text;
    }
    // The last case left the flag on, so the refusal here comes from the switch alone.
    EXPECT_FALSE(bridge.CanBeShowRewardAds()) << "the switch incentive_ad_2 is off";
}

TEST_F(AdsPlatformTest, RatingPaysFiftyThousandAcornsAndSavesThem) {
    // Rewards are measured from this balance, so the test does not depend on the starting amount.
    const int64_t before = BeanManager::Instance().GetPlayerSilver();
    KorvuManager::GotoMarket();  // without the library: rated at once
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), before + 50000);
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerSilver"), std::to_string(before + 50000));

    SimSdk& sim = UseSim();
    KorvuManager::GotoMarket();  // the library answers OnRateRewarde
    // With the library the reward comes through its answer, so frames must pass before the second
    // 50,000 makes 100,000 in total.
    world.StepFrames(2);
    EXPECT_EQ(Count(sim, "GotoMarket"), 1);
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), before + 100000);
}

}  // namespace
