/*
 * Checks the simulated SDK from its config file to the messages it sends back to the game. Most
 * cases build a world, then the SDK, then a receiver on the bridge or boot object, and step time
 * to just before and just after an expected answer. The parser cases need no world, and the
 * analytics cases read the written file or the error log instead of messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PlatformTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/platform/SimAdvertScreen.h"
#include "game/platform/SimSdk.h"
#include "game/platform/SimSdkConfig.h"

using World = platformtest::SimWorld;
using platformtest::MakeReceiver;

namespace {

// A scratch data folder, removed with the fixture.
class TempDir {
  public:
    TempDir() {
        // The process id keeps parallel test processes apart, and the counter keeps folders within
        // one process apart.
        path_ = std::filesystem::temp_directory_path() /
                ("acorn-sim-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// The two durations set the margins used below: stepping 3 seconds passes the 2 second wait for an
// advert, and stepping 6 passes the 5 seconds of a video.
SimSdkConfig Config() {
    SimSdkConfig c;
    c.advertReadySeconds = 2;
    c.advertSeconds = 5;
    c.switches = {{"incentive_ad_2", true}, {"kefu", false}};
    c.remoteConfig = {{"jump", "oppo"}};
    return c;
}

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps line ends as written, so the text can be compared byte for byte.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SimSdkConfig, ReadsTheShippedFile) {
    World world;
    const SimSdkConfig c = SimSdkConfig::Load();
    EXPECT_EQ(c.advertSeconds, 5);
    EXPECT_GT(c.advertReadySeconds, 0);
    EXPECT_TRUE(c.switches.at("incentive_ad_2"));
    EXPECT_TRUE(c.switches.at("kefu"));
    EXPECT_EQ(c.remoteConfig.at("jump"), "");
}

TEST(SimSdkConfig, BadFilesNameTheMemberAtFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The two large numbers fail at different stages. 1e309 is beyond a double, so the document
    // itself counts as malformed; 1e39 fits a double but not a float (about 3.4e38), so the member
    // is blamed.
    const Case cases[] = {
        {"{\"advertSeconds\": -1}", "sim.json: member 'advertSeconds' must be a number of seconds"},
        {"{\"switches\": {\"kefu\": 1}}", "sim.json: member 'switches.kefu' must be true or false"},
        {"{\"remoteConfig\": []}", "sim.json: member 'remoteConfig' must be an object"},
        {"{\"debug\": \"yes\"}", "sim.json: member 'debug' must be true or false"},
        {"[1, 2]", "sim.json: expected a JSON object"},
        {"{\"switches\": ", "sim.json: malformed JSON"},
        {"{\"advertSeconds\": 1e309}", "sim.json: malformed JSON"},
        {"{\"advertReadySeconds\": 1e39}",
         "sim.json: member 'advertReadySeconds' must be a number of seconds"},
    };
    for (const Case& c : cases) {
        try {
            SimSdkConfig::Parse(c.text, "sim.json");
            // This failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.text << " gave: " << e.what();
        }
    }
}

TEST(SimSdk, SwitchesAndRemoteTextsComeFromTheConfig) {
    World world;
    SimSdk sdk(Config(), ".");
    EXPECT_TRUE(sdk.GetSwitchState("incentive_ad_2"));
    EXPECT_FALSE(sdk.GetSwitchState("kefu"));
    // A name missing from the config reads as off, and a missing text as empty, rather than as an
    // error.
    EXPECT_FALSE(sdk.GetSwitchState("not-listed"));
    EXPECT_EQ(sdk.GetVexaRemoteConfigString("jump"), "oppo");
    EXPECT_EQ(sdk.GetVexaRemoteConfigString("not-listed"), "");
    EXPECT_EQ(sdk.GetChannelName(), "sim");
}

TEST(SimSdk, AdvertsAreReadyAMomentAfterStartAndTheBridgeIsTold) {
    World world;
    SimSdk sdk(Config(), ".");
    auto* bridge = MakeReceiver(PlatformSdk::kBridgeObject, {"OnIncludeAd"});
    EXPECT_FALSE(sdk.HasVideo("money"));
    // 1.9 seconds are 114 frames, just short of the 2 second wait; the 0.2 stepped next add 12
    // frames and pass it.
    world.StepSeconds(1.9);
    EXPECT_FALSE(sdk.HasVideo("money"));
    EXPECT_EQ(bridge->Count("OnIncludeAd"), 0);
    world.StepSeconds(0.2);
    EXPECT_TRUE(sdk.HasVideo("money"));
    // The extra seconds would expose a message repeated every frame or on a timer.
    world.StepSeconds(3);
    ASSERT_EQ(bridge->Count("OnIncludeAd"), 1);
    EXPECT_EQ(bridge->heard[0].text, "true");
}

TEST(SimSdk, ARewardedVideoIsAnsweredOnlyAfterItsFiveSeconds) {
    World world;
    SimSdk sdk(Config(), ".");
    auto* bridge = MakeReceiver(PlatformSdk::kBridgeObject, {"OnFinishWatchVideo"});
    world.StepSeconds(3);

    // Taken before the request, so the measured gap covers the whole wait for the answer.
    const double shownAt = engine::Time::realtimeSinceStartup();
    sdk.ShowVideo("money", true);
    world.Step();
    ASSERT_TRUE(sdk.advertShowing());
    EXPECT_EQ(
        engine::GameObject::Find("SimAdvert")->GetComponent<SimAdvertScreen>()->secondsShown(), 5);

    // With the single step above this makes 295 frames, about 4.92 seconds; the next 12 frames
    // bring it to about 5.12.
    world.StepSeconds(4.9);
    EXPECT_EQ(bridge->Count("OnFinishWatchVideo"), 0);
    EXPECT_TRUE(sdk.advertShowing());

    world.StepSeconds(0.2);
    ASSERT_EQ(bridge->Count("OnFinishWatchVideo"), 1);
    // The small tolerance absorbs rounding from adding up many frame lengths.
    EXPECT_GE(bridge->heard[0].at - shownAt, 5.0 - 1e-6);
    EXPECT_EQ(bridge->heard[0].text, "money");
    world.Step();
    EXPECT_FALSE(sdk.advertShowing());
    EXPECT_EQ(engine::GameObject::Find("SimAdvert"), nullptr);
}

TEST(SimSdk, ASecondRequestWhileAVideoPlaysGetsNoAnswerOfItsOwn) {
    World world;
    SimSdk sdk(Config(), ".");
    auto* bridge = MakeReceiver(PlatformSdk::kBridgeObject, {"OnFinishWatchVideo"});
    world.StepSeconds(3);
    sdk.ShowVideo("money", true);
    world.StepSeconds(2);
    sdk.ShowVideo("tip", true);
    // Long enough for a queued second video to betray itself: the first ends 5 seconds after its
    // request, and a queued one would end at 10, within the 12 stepped in all.
    world.StepSeconds(10);
    ASSERT_EQ(bridge->Count("OnFinishWatchVideo"), 1);
    EXPECT_EQ(bridge->heard[0].text, "money");
}

TEST(SimSdk, AVideoThatIsNotRewardedIsNotAnswered) {
    World world;
    SimSdk sdk(Config(), ".");
    auto* bridge = MakeReceiver(PlatformSdk::kBridgeObject, {"OnFinishWatchVideo"});
    world.StepSeconds(3);
    sdk.ShowVideo("advertise", false);
    // Six seconds outlast the video, so silence means no answer and not one still to come.
    world.StepSeconds(6);
    EXPECT_EQ(bridge->Count("OnFinishWatchVideo"), 0);
    EXPECT_FALSE(sdk.advertShowing());
}

TEST(SimSdk, TheAdvertRunsOnRealSecondsWhateverTheGameSpeed) {
    World world;
    SimSdk sdk(Config(), ".");
    auto* bridge = MakeReceiver(PlatformSdk::kBridgeObject, {"OnFinishWatchVideo"});
    world.StepSeconds(3);
    // At four times the speed, a video timed on game seconds would end after 1.25 real ones, well
    // before the check at 4.5.
    engine::Time::SetTimeScale(4);
    sdk.ShowVideo("tip", true);
    world.StepSeconds(4.5);
    EXPECT_EQ(bridge->Count("OnFinishWatchVideo"), 0);
    world.StepSeconds(0.6);
    EXPECT_EQ(bridge->Count("OnFinishWatchVideo"), 1);
}

TEST(SimSdk, CustomEventsAreAppendedToTheAnalyticsLog) {
    World world;
    TempDir dir;
    SimSdk sdk(Config(), dir.path());
    sdk.CustomEvent("finish_tutorial");
    // Moving the clock between the events shows that each line takes the time of its own event,
    // and that the second is added after the first.
    engine::Clock::SetFixed(engine::DateTime(2024, 3, 8, 9, 30, 5));
    sdk.CustomEvent("ui_click_guide");
    // The SDK is still alive here, so a line must have reached the file by the time its event call
    // returns.
    EXPECT_EQ(ReadFile(dir.path() / SimSdk::kAnalyticsFile),
              "2024-03-07 10:00:00\tfinish_tutorial\n2024-03-08 09:30:05\tui_click_guide\n");
}

TEST(SimSdk, AnAnalyticsLogThatCannotBeWrittenIsReported) {
    World world;
    std::vector<std::string> errors;
    // The sink writes into a local vector, so it has to be removed before this test returns.
    engine::Log::SetSink([&errors](engine::Log::Level level, std::string_view line) {
        if (level == engine::Log::Level::Error)
            errors.emplace_back(line);
    });
    SimSdk sdk(Config(), "/nonexistent-acorn-dir/deeper");
    sdk.CustomEvent("finish_tutorial");
    engine::Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent-acorn-dir/deeper/analytics.log"), std::string::npos);
}

TEST(SimSdk, TheFlagRequestIsAnsweredToTheBootObject) {
    World world;
    SimSdkConfig c = Config();
    // The flags differ so that swapped answers would show. Their texts are capitalised, unlike the
    // "true" sent with OnIncludeAd.
    c.debugFlag = true;
    c.useSdkFlag = false;
    SimSdk sdk(c, ".");
    auto* boot = MakeReceiver(PlatformSdk::kBootObject, {"OnDebug", "OnUseSdk"});
    sdk.RequestStartupFlags();
    world.Step();
    ASSERT_EQ(boot->heard.size(), 2u);
    EXPECT_EQ(boot->heard[0].method, "OnDebug");
    EXPECT_EQ(boot->heard[0].text, "True");
    EXPECT_EQ(boot->heard[1].method, "OnUseSdk");
    EXPECT_EQ(boot->heard[1].text, "False");
}

TEST(SimSdk, RatingAndSharingAnswerTheBridgeAndExitQuits) {
    World world;
    SimSdk sdk(Config(), ".");
    auto* bridge = MakeReceiver(PlatformSdk::kBridgeObject, {"OnRateRewarde", "OnShareRewarde"});
    sdk.GotoMarket();
    sdk.Share();
    sdk.ShowGameCenter();
    world.Step();
    EXPECT_EQ(bridge->Count("OnRateRewarde"), 1);
    EXPECT_EQ(bridge->Count("OnShareRewarde"), 1);
    EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"GotoMarket", "Share", "ShowGameCenter"}));

    // The world's constructor cleared the quit request, so the one seen afterwards comes from
    // ExitSDK.
    EXPECT_FALSE(engine::Application::quitRequested());
    sdk.ExitSDK();
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
