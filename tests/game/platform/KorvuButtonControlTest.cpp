/*
 * Checks the buttons tied to platform features: whether they show, and which library call a tap
 * makes. Each test installs a simulated library with chosen switches and a remote jump text, then
 * creates buttons whose fields are read when they wake. A button that saves its use stays hidden
 * after a relaunch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/config/DataManager.h"
#include "game/framework/GameTestWorld.h"
#include "game/platform/KorvuButtonControl.h"
#include "game/platform/KorvuManager.h"
#include "game/platform/SimSdk.h"

using gametest::World;

namespace {

class KorvuButtonControlTest : public ::testing::Test {
  protected:
    SimSdk& UseSim(const std::string& jump) {
        SimSdkConfig config;
        // One switch is off so that a hidden button can be told from a shown one.
        config.switches = {{"share", true}, {"rate", true}, {"closed", false}};
        config.remoteConfig = {{"jump", jump}};
        auto sim = std::make_unique<SimSdk>(config, ::testing::TempDir());
        SimSdk& ref = *sim;
        PlatformSdk::Install(std::move(sim));
        GameSettings settings;
        settings.isUseSdk = true;
        // The library is used only when this setting is on as well as the library being installed.
        DataManager::UseGameSettings(settings);
        return ref;
    }
    // A button made inactive first, so its fields are in place when it wakes.
    static KorvuButtonControl* Button(const std::string& key, bool needSave = false,
                                      const std::string& saveName = "") {
        engine::GameObject* object = engine::GameObject::Create("bt_" + key);
        object->SetActive(false);
        auto* button = object->AddComponent<KorvuButtonControl>();
        button->switchKey = key;
        button->needSave = needSave;
        button->saveName = saveName;
        // Waking must come last: the switch key and save name decide right here whether the button
        // stays visible.
        object->SetActive(true);
        return button;
    }
    static bool Called(const SimSdk& sim, const std::string& call) {
        for (const std::string& c : sim.calls()) {
            if (c == call)
                return true;
        }
        return false;
    }

    World world;
};

TEST_F(KorvuButtonControlTest, MoreGamesOpensTheLeisurePageOnlyForOppo) {
    struct Case {
        const char* jump;
        const char* page;
    };
    for (const Case c : {Case{"oppo", "LeisureGameSubject"}, Case{"vivo", "ShowGameCenter"},
                         Case{"", "ShowGameCenter"}}) {
        // Each case installs a new library, so the call log starts empty and the reference from
        // the case before is no longer valid.
        SimSdk& sim = UseSim(c.jump);
        Button("")->click_moreGame();
        EXPECT_TRUE(Called(sim, c.page)) << c.jump;
    }
}

TEST_F(KorvuButtonControlTest, ButtonsShowWhileTheirSwitchIsOn) {
    UseSim("");
    EXPECT_TRUE(Button("share")->gameObject().activeSelf());
    EXPECT_FALSE(Button("closed")->gameObject().activeSelf());
    // With an empty key there is no switch to ask, so the button stays as it was set.
    EXPECT_TRUE(Button("")->gameObject().activeSelf()) << "no switch: visibility stays";
}

TEST_F(KorvuButtonControlTest, TheRateButtonGoesForGoodAfterOneTap) {
    SimSdk& sim = UseSim("");
    KorvuManager::Instance();
    KorvuButtonControl* rate = Button("rate", true, "isRated");
    // The switch is on and nothing is saved yet, so the button must be visible; a hidden one would
    // make the rest meaningless.
    ASSERT_TRUE(rate->gameObject().activeSelf());
    rate->click_rate();
    EXPECT_TRUE(Called(sim, "GotoMarket"));
    EXPECT_FALSE(rate->gameObject().activeSelf());
    // The tap stores 1 under the button's save name, which is what the next start reads.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isRated"), 1);

    world.Relaunch();
    UseSim("");
    // The rate switch is on again here, so it is the saved tap that hides the button.
    EXPECT_FALSE(Button("rate", true, "isRated")->gameObject().activeSelf());
}

}  // namespace
