/*
 * Checks how the tutorial's saved step is read back, moved on and finished. A test first sets the
 * show-guide switch, then writes a saved step, and only then creates the guide component, because
 * the saved step is read and corrected while the component is being made. The step index, the
 * running flag and the instance are static members of GuideManager, so tests set and read them
 * without going through the object. Each test builds its own World before touching any of them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/DataManager.h"
#include "game/framework/GameTestWorld.h"
#include "game/framework/GuideManager.h"

using gametest::World;

namespace {

// Call this before MakeGuide: the switch decides at creation whether the guide resumes or turns
// itself off.
void ShowGuide(bool on) {
    GameSettings settings;
    settings.isShowGuide = on;
    DataManager::UseGameSettings(settings);
}

GuideManager* MakeGuide() {
    return engine::GameObject::Create("GuideManager")->AddComponent<GuideManager>();
}

TEST(GuideState, ASavedStepResumesAtTheStartOfItsSection) {
    struct Case {
        int saved;
        int resumed;
    };
    // The cases sit on the section edges: 7 falls back to 0 while 8 goes on to 9, and 25 falls
    // back to 14 while 26 goes on to 33. From 33 to 45 the guide resumes at 46, the finished
    // state, and 100 stays as it is.
    const Case cases[] = {{0, 0},   {7, 0},   {8, 9},   {13, 9},  {14, 14}, {20, 14}, {25, 14},
                          {26, 33}, {32, 33}, {33, 46}, {40, 46}, {45, 46}, {46, 46}, {100, 100}};
    for (const Case c : cases) {
        World world;
        ShowGuide(true);
        engine::PlayerPrefs::SetInt(GuideManager::kGuideKey, c.saved);
        GuideManager* guide = MakeGuide();
        EXPECT_EQ(GuideManager::guideIndex, c.resumed) << "saved " << c.saved;
        // The corrected step is also written back. The default of -1 tells a missing key from a
        // saved 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(GuideManager::kGuideKey, -1), c.resumed);
        EXPECT_EQ(GuideManager::instance.get(), guide);
        EXPECT_TRUE(guide->gameObject().activeSelf());
    }
}

TEST(GuideState, AbsentSaveStartsAtTheFirstStep) {
    World world;
    ShowGuide(true);
    MakeGuide();
    EXPECT_EQ(GuideManager::guideIndex, 0);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(GuideManager::kGuideKey));
}

TEST(GuideState, SwitchedOffItReads100AndSavesNothing) {
    World world;
    ShowGuide(false);
    engine::PlayerPrefs::SetInt(GuideManager::kGuideKey, 20);
    GuideManager* guide = MakeGuide();
    EXPECT_EQ(GuideManager::guideIndex, GuideManager::kSwitchedOff);
    EXPECT_FALSE(guide->gameObject().activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GuideManager::kGuideKey, -1), 20);
}

TEST(GuideState, NextStepWithoutARunningStepChangesNothing) {
    World world;
    ShowGuide(true);
    engine::PlayerPrefs::SetInt(GuideManager::kGuideKey, 9);
    MakeGuide();
    GuideManager::NextStepGuide();
    EXPECT_EQ(GuideManager::guideIndex, 9);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GuideManager::kGuideKey, -1), 9);
}

TEST(GuideState, NextStepWithoutAGuideChangesNothing) {
    World world;
    // The running flag is set by hand but no component exists, so the missing instance alone must
    // stop the step.
    GuideManager::isDoGuide = true;
    GuideManager::guideIndex = 5;
    GuideManager::NextStepGuide();
    EXPECT_EQ(GuideManager::guideIndex, 5);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GuideManager::kGuideKey));
}

TEST(GuideState, FinishingTheLastStepEndsTheTutorial) {
    World world;
    ShowGuide(true);
    engine::PlayerPrefs::SetInt(GuideManager::kGuideKey, 0);
    MakeGuide();
    // Jumping to 44 leaves two steps: 45 is saved with the guide still running, and 46 clears the
    // flag.
    GuideManager::guideIndex = 44;
    GuideManager::isDoGuide = true;
    GuideManager::NextStepGuide();
    EXPECT_EQ(GuideManager::guideIndex, 45);
    EXPECT_TRUE(GuideManager::isDoGuide);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GuideManager::kGuideKey, -1), 45);
    GuideManager::NextStepGuide();
    EXPECT_EQ(GuideManager::guideIndex, 46);
    EXPECT_FALSE(GuideManager::isDoGuide);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GuideManager::kGuideKey, -1), 46);
}

TEST(GuideState, TheInstanceGoesWithItsScene) {
    World world;
    ShowGuide(true);
    GuideManager* guide = MakeGuide();
    ASSERT_EQ(GuideManager::instance.get(), guide);
    engine::DestroyImmediate(&guide->gameObject());
    // The static reference must read as empty once its object is destroyed; the local guide
    // pointer is dangling by now.
    EXPECT_FALSE(GuideManager::instance);
}

}  // namespace
