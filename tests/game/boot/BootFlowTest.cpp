/*
 * Runs the game's start from the boot scene through the loading screen to the scene it hands over
 * to. The boot object reads its flags, the saved preferences and the platform library, then a
 * loading screen appears, counts to 100 and goes away. Tests mostly step one or two frames to look
 * at the early state, or use BootToEnd to wait for the handover. World::Relaunch gives a second
 * run over the same preferences, which is how a first launch is told from later ones. Settings,
 * overrides and a simulated library must be in place before the boot scene runs.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/FrameworkInit.h"
#include "game/framework/GameTestWorld.h"
#include "game/framework/LoadingHUDControl.h"
#include "game/platform/SimSdk.h"

using gametest::World;

namespace {

// A limit in frames, so a boot that hangs fails its test instead of running forever.
constexpr int kMaxBootFrames = 600;

// Every scene that was loaded at the end of some frame of the run.
struct SceneTrail {
    std::set<std::string> seen;
    // Has to be called on each frame, because a scene that came and went between two calls leaves
    // no trace.
    void Note() {
        for (engine::Scene* s : engine::SceneManager::LoadedScenes())
            seen.insert(s->name());
    }
};

// Runs the boot until the loading screen has handed over; true when it did.
bool BootToEnd(World& world, SceneTrail* trail = nullptr) {
    // The loading screen is missing both before it is made and after it has gone. Remembering that
    // it was seen tells the two apart; without this the wait could end before the boot had begun.
    bool loadingSeen = false;
    return world.StepUntil(
        [&] {
            if (trail != nullptr)
                trail->Note();
            loadingSeen = loadingSeen || static_cast<bool>(LoadingHUDControl::Instance);
            return loadingSeen && !LoadingHUDControl::Instance;
        },
        kMaxBootFrames);
}

// A boot scene of our own, to choose the start scene and flags.
void RegisterTestBoot(SceneName start, bool isDebug, int timeScale) {
    // The arguments are captured by value because the builder runs later, when the scene is loaded
    // and this function has returned.
    engine::SceneManager::RegisterBuilder("TestBoot", [=](engine::Scene&) {
        auto* boot = engine::GameObject::Create("FrameworkInit")->AddComponent<FrameworkInit>();
        boot->startScene = start;
        boot->isDebug = isDebug;
        boot->timeScale = timeScale;
        boot->isShowGuide = false;
    });
    engine::SceneManager::RegisterBuilder(
        "Menu", [](engine::Scene&) { engine::GameObject::Create("menu-root"); });
}

TEST(Boot, FirstLaunchShowsTheComicAndTheSecondGoesStraightToTheStartScene) {
    World world;
    gametest::LogLines log;
    engine::SceneManager::LoadScene("Boot");
    world.Step();
    ASSERT_TRUE(LoadingHUDControl::Instance);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("IsShowCG"));
    world.Step();  // the loading screen starts: the key is written before the comic loads
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsShowCG", 0), 1);
    EXPECT_FALSE(World::SceneLoaded("CG"));

    ASSERT_TRUE(BootToEnd(world));
    EXPECT_EQ(World::ActiveScene(), "CG");
    // The log shows both names: Game is what the boot asked for, and CG is what the loading screen
    // loads in its place on a first launch.
    EXPECT_TRUE(log.HasInfo("Load Scene Name: Game"));
    EXPECT_TRUE(log.HasInfo("Load SceneAsync Name: CG"));
    ASSERT_TRUE(FrameworkInit::Instance);
    EXPECT_EQ(FrameworkInit::Instance->gameObject().scene(),
              &engine::SceneManager::DontDestroyScene());

    // The preferences survive, so the key written by the first run is found and the comic is left
    // out.
    world.Relaunch();
    SceneTrail trail;
    engine::SceneManager::LoadScene("Boot");
    ASSERT_TRUE(BootToEnd(world, &trail));
    EXPECT_EQ(World::ActiveScene(), "Game");
    // Checking the trail, and not just the final scene, also catches a comic that was loaded
    // briefly on the way.
    EXPECT_EQ(trail.seen.count("CG"), 0u);
    EXPECT_EQ(trail.seen.count("LoadingHUD"), 1u);
}

TEST(Boot, AFreshInstallShowsTheComicWhateverTheStartScene) {
    World world;
    RegisterTestBoot(SceneName::Menu, false, 1);
    engine::SceneManager::LoadScene("TestBoot");
    ASSERT_TRUE(BootToEnd(world));
    // The comic wins over the requested Menu on the first run; Menu opens only on the second, when
    // the key is there.
    EXPECT_EQ(World::ActiveScene(), "CG");

    world.Relaunch();
    RegisterTestBoot(SceneName::Menu, false, 1);
    engine::SceneManager::LoadScene("TestBoot");
    ASSERT_TRUE(BootToEnd(world));
    EXPECT_EQ(World::ActiveScene(), "Menu");
    EXPECT_NE(engine::GameObject::Find("menu-root"), nullptr);
}

TEST(Boot, TheBarCountsEveryPercentOnceWhileTheSceneReallyLoads) {
    World world;
    engine::PlayerPrefs::SetInt("IsShowCG", 1);
    engine::SceneManager::LoadScene("Boot");
    // One frame is enough to create the loading screen but not to start its count, so the callback
    // set below misses no percent.
    world.Step();
    LoadingHUDControl* hud = LoadingHUDControl::Instance.get();
    ASSERT_NE(hud, nullptr);
    std::vector<int> steps;
    hud->onStep = [&steps](int percent) { steps.push_back(percent); };

    std::set<float> loadingProgress;  // the scene's own progress, seen below 0.9
    bool sawFull = false;
    bool handedOver = world.StepUntil(
        [&] {
            // Fetched anew on each check, because the loading screen is destroyed during the wait
            // and the earlier pointer would then dangle.
            if (LoadingHUDControl* live = LoadingHUDControl::Instance.get()) {
                if (live->async && live->async->progress() < 0.9f)
                    loadingProgress.insert(live->async->progress());
                if (live->displayProgress == 100) {
                    sawFull = true;
                    EXPECT_EQ(live->t_progress->text, "100%");
                    EXPECT_FLOAT_EQ(live->i_progress->fillAmount, 1.0f);
                    EXPECT_FLOAT_EQ(live->rect_progressRen->anchoredPosition().x, 880.0f);
                }
            }
            return !LoadingHUDControl::Instance;
        },
        kMaxBootFrames);
    ASSERT_TRUE(handedOver);
    // The checks at 100 sit inside a condition; without this line the test would pass even if they
    // had not run.
    EXPECT_TRUE(sawFull);

    std::vector<int> expected;
    // The bar must report 1 to 100 in order. A jump from 41 to 43, a repeated number or a reported
    // 0 would make the lists differ.
    for (int i = 1; i <= 100; ++i)
        expected.push_back(i);
    EXPECT_EQ(steps, expected);
    // The hospital's pictures preload over several frames, so the bar rises with them.
    EXPECT_GE(loadingProgress.size(), 2u);
    EXPECT_EQ(World::ActiveScene(), "Game");
}

TEST(Boot, TheLoadingScreenStartsAtZero) {
    World world;
    engine::SceneManager::LoadScene("Boot");
    world.Step();
    LoadingHUDControl* hud = LoadingHUDControl::Instance.get();
    ASSERT_NE(hud, nullptr);
    // A value other than zero is planted so that the zero expected below proves a reset and not
    // just an untouched default.
    hud->i_progress->fillAmount = 0.5f;  // whatever the scene had
    world.Step();
    EXPECT_EQ(hud->displayProgress, 0);
    EXPECT_EQ(hud->t_progress->text, "0%");
    EXPECT_FLOAT_EQ(hud->i_progress->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(hud->rect_progressRen->anchoredPosition().x, 0.0f);
}

TEST(Boot, TheShippedBootOpensTheStoreAtOnceAndPlaysTheTutorial) {
    World world;
    engine::SceneManager::LoadScene("Boot");
    // Loading the scene does not open the store by itself; the first frame of the boot object
    // does.
    EXPECT_FALSE(BeanManager::HasInstance());
    world.Step();
    EXPECT_TRUE(DataManager::HasInstance()) << "the tables, then the store built from them";
    EXPECT_TRUE(BeanManager::HasInstance());

    // The first run ends at the comic and leaves the key behind, so the second run can reach the
    // hospital.
    ASSERT_TRUE(BootToEnd(world));
    // The boot flag turns the tutorial on: after the comic the hospital opens at its first step.
    world.Relaunch();
    engine::SceneManager::LoadScene("Boot");
    ASSERT_TRUE(BootToEnd(world));
    ASSERT_EQ(World::ActiveScene(), "Game");
    world.Step();
    EXPECT_EQ(GuideManager::guideIndex, 0);
    EXPECT_TRUE(GuideManager::isDoGuide);
}

TEST(Boot, TheGuideSwitchFromTheCommandLineWins) {
    World world;
    engine::PlayerPrefs::SetInt("IsShowCG", 1);
    // Set before the scene loads, since the boot passes its flag on to the game settings while
    // starting.
    FrameworkInit::overrides.isShowGuide = false;
    engine::SceneManager::LoadScene("Boot");
    ASSERT_TRUE(BootToEnd(world));
    ASSERT_EQ(World::ActiveScene(), "Game");
    EXPECT_FALSE(DataManager::GameSettings().isShowGuide);
    // Switched off is a value of its own, distinct from 0, which stands for the first step of a
    // running tutorial.
    EXPECT_EQ(GuideManager::guideIndex, GuideManager::kSwitchedOff);
    EXPECT_FALSE(GuideManager::isDoGuide);
}

TEST(Boot, TheTimeScaleAppliesOnlyInDebugBuilds) {
    struct Case {
        bool isDebug;
        int timeScale;
        float expected;
    };
    // Only debug together with a scale of 3 speeds time up. Without debug the 3 is ignored and
    // time runs at 1.
    for (const Case c : {Case{true, 3, 3.0f}, Case{false, 3, 1.0f}, Case{true, 1, 1.0f}}) {
        World world;
        RegisterTestBoot(SceneName::Menu, c.isDebug, c.timeScale);
        engine::SceneManager::LoadScene("TestBoot");
        world.Step();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.expected) << c.isDebug << " " << c.timeScale;
    }
}

TEST(Boot, TheFlagAnswersParseBooleanTextsOnly) {
    struct Case {
        const char* text;
        bool before;
        bool after;
    };
    // The words true and false count in any mix of capitals. Other texts leave the flag as it was:
    // "yes" keeps true, while "1" and " true" with its leading space keep false.
    const Case cases[] = {{"True", false, true},  {"false", true, false}, {"TRUE", false, true},
                          {"FaLsE", true, false}, {"yes", true, true},    {"", false, false},
                          {"1", false, false},    {" true", false, false}};
    World world;
    auto* boot = engine::GameObject::Create("FrameworkInit")->AddComponent<FrameworkInit>();
    for (const Case c : cases) {
        boot->isDebug = c.before;
        // The flag lives both in the component and in the settings, so both start from the same
        // value and an answer that updates just one is caught.
        DataManager::GameSettings().isDebug = c.before;
        boot->OnDebug(c.text);
        EXPECT_EQ(boot->isDebug, c.after) << "OnDebug " << c.text;
        EXPECT_EQ(DataManager::GameSettings().isDebug, c.after) << "OnDebug " << c.text;

        boot->isUseSdk = c.before;
        DataManager::GameSettings().isUseSdk = c.before;
        boot->OnUseSdk(c.text);
        EXPECT_EQ(boot->isUseSdk, c.after) << "OnUseSdk " << c.text;
        EXPECT_EQ(DataManager::GameSettings().isUseSdk, c.after) << "OnUseSdk " << c.text;
    }
}

TEST(Boot, WithTheSimulatedLibraryTheFlagsComeFromIt) {
    World world;
    SimSdkConfig config;
    config.debugFlag = true;
    config.useSdkFlag = true;
    // Installed before the scene loads, because the boot object asks the library for its flags on
    // its first frame.
    PlatformSdk::Install(std::make_unique<SimSdk>(config, "."));
    engine::SceneManager::LoadScene("Boot");
    world.Step();
    ASSERT_TRUE(FrameworkInit::Instance);
    EXPECT_TRUE(FrameworkInit::Instance->isDebug);
    EXPECT_TRUE(DataManager::GameSettings().isDebug);
}

TEST(Boot, WithoutTheLibraryNoFlagRequestIsMade) {
    World world;
    auto sim = std::make_unique<SimSdk>(SimSdkConfig{}, ".");
    // Taken before the move: the pointer changes owner but the object stays where it is, so the
    // reference can still read the recorded calls.
    SimSdk& ref = *sim;
    PlatformSdk::Install(std::move(sim));
    GameSettings settings;
    settings.isUseSdk = false;
    DataManager::UseGameSettings(settings);
    engine::SceneManager::LoadScene("Boot");
    world.Step();
    EXPECT_TRUE(ref.calls().empty());
}

TEST(LoadScene, ReloadingWithoutANameIsAnError) {
    World world;
    gametest::LogLines log;
    // No scene was requested before in this World, so there is no name to reload and the call must
    // log an error.
    LoadScene::loadNewScene();
    EXPECT_TRUE(log.HasError("Err SceneName is Null!"));
}

}  // namespace
