/*
 * Checks the layer between the game and the platform library. Calls reach the library only when
 * the settings flag is on and a library is installed; otherwise each wrapper gives a fixed
 * fallback. The simulated library keeps a log of its calls, which shows whether a call went
 * through and with what text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "game/config/DataManager.h"
#include "game/framework/GameTestWorld.h"
#include "game/platform/KorvuManager.h"
#include "game/platform/NoSdk.h"
#include "game/platform/PhonePlatform.h"
#include "game/platform/SimSdk.h"

using gametest::World;

namespace {

SimSdk& InstallSim() {
    SimSdkConfig c;
    // Both values differ from the fallbacks, which are true for a switch and an empty text for
    // remote configuration, so a result shows which path produced it.
    c.switches = {{"kefu", false}};
    c.remoteConfig = {{"jump", "oppo"}};
    auto sim = std::make_unique<SimSdk>(c, ".");
    SimSdk& ref = *sim;
    PlatformSdk::Install(std::move(sim));
    return ref;
}

void UseSdkFlag(bool on) {
    GameSettings settings;
    settings.isUseSdk = on;
    DataManager::UseGameSettings(settings);
}

TEST(PhonePlatform, NeedsTheFlagAndALibrary) {
    World world;
    struct Case {
        bool flag;
        bool sim;
        bool expected;
    };
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true},
                         Case{false, false, false}}) {
        // Removes the library left by the previous case; without this the last case would still
        // have one.
        PlatformSdk::Install(nullptr);
        if (c.sim)
            InstallSim();
        UseSdkFlag(c.flag);
        EXPECT_EQ(MyTools::IsPhonePlatform(), c.expected) << c.flag << " " << c.sim;
    }
}

TEST(KorvuManager, WithoutTheLibraryEveryWrapperTakesItsFallback) {
    World world;
    UseSdkFlag(true);  // the flag alone is not enough: --sdk none has no library
    EXPECT_TRUE(KorvuManager::GetSwitchState("kefu"));
    EXPECT_EQ(KorvuManager::GetVexaRemoteConfigString("jump"), "");
    EXPECT_EQ(KorvuManager::GetChannelName(), "");
    // These two return nothing to compare, so the test asks only that they come back and do not
    // request a quit.
    KorvuManager::CustomEvent("finish_tutorial");
    KorvuManager::Share();
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST(KorvuManager, WithTheFlagOffTheSimulatedLibraryIsNeverCalled) {
    World world;
    SimSdk& sim = InstallSim();
    UseSdkFlag(false);
    // The library would answer false for this switch, so true can come only from the fallback.
    EXPECT_TRUE(KorvuManager::GetSwitchState("kefu"));
    EXPECT_EQ(KorvuManager::GetVexaRemoteConfigString("jump"), "");
    KorvuManager::CustomEvent("finish_tutorial");
    KorvuManager::GameUiShow("money");
    // An empty log also covers the two calls without a result.
    EXPECT_TRUE(sim.calls().empty());
}

TEST(KorvuManager, WithTheLibraryInUseCallsGoThroughUnchanged) {
    World world;
    SimSdk& sim = InstallSim();
    UseSdkFlag(true);
    EXPECT_FALSE(KorvuManager::GetSwitchState("kefu"));
    EXPECT_EQ(KorvuManager::GetVexaRemoteConfigString("jump"), "oppo");
    EXPECT_EQ(KorvuManager::GetChannelName(), "sim");
    KorvuManager::GameUiClick("tip");
    KorvuManager::OnLevelStart("3");
    KorvuManager::SetPlayingGame(true);
    // The log is compared as a whole, so order, arguments and the absence of extra calls are
    // checked together. The number text and the boolean appear in it as plain words.
    EXPECT_EQ(sim.calls(),
              (std::vector<std::string>{"GetSwitchState kefu", "GetVexaRemoteConfigString jump",
                                        "GetChannelName", "GameUiClick tip", "OnLevelStart 3",
                                        "SetPlayingGame true"}));
}

TEST(KorvuManager, ExitQuitsTheDesktopBuildWithOrWithoutTheLibrary) {
    // The flag is on in both passes, so the only difference is whether a library is installed, and
    // the quit request must come either way.
    for (const bool sim : {false, true}) {
        World world;
        if (sim)
            InstallSim();
        UseSdkFlag(true);
        KorvuManager::ExitSDK();
        EXPECT_TRUE(engine::Application::quitRequested()) << sim;
    }
}

}  // namespace
