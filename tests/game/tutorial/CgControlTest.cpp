/*
 * Plays the CG scene in game time and checks its four pages: an animation runs, a caption is
 * typed, a pause follows, and after the fourth page the Game scene opens. The Comic fixture loads
 * the scene and lends out its control. Its waits hang on one flag, isStartText, which is true
 * while a caption types. UntilTyping therefore has to come before UntilTyped, whose condition also
 * holds while no caption has begun.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/skeletal/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicControl.h"
#include "game/config/DataManager.h"
#include "game/framework/GameTestWorld.h"
#include "game/tutorial/CgControl.h"

using gametest::World;

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. A Chinese
// character of three bytes counts as 1 here, where size() would give 3.
size_t CodePoints(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// The real comic scene, as the loading screen opens it.
struct Comic {
    // Default settings go in before the scene loads, so settings left by another test do not reach
    // it.
    Comic() {
        DataManager::UseGameSettings(GameSettings{});
        engine::SceneManager::LoadScene("CG");
        control = engine::GameObject::Find("UICanvas/CG")->GetComponent<CgControl>();
    }
    const std::string& caption() const { return control->t_infor->text; }
    std::string animation() const { return control->skel_cg->CurrentName(0); }
    // Steps until the page's caption starts typing.
    bool UntilTyping(int maxFrames = 400) {
        return world.StepUntil([this] { return control->isStartText; }, maxFrames);
    }
    bool UntilTyped(int maxFrames = 400) {
        return world.StepUntil([this] { return !control->isStartText; }, maxFrames);
    }
    bool UntilGame(int maxFrames) {
        return world.StepUntil([] { return World::ActiveScene() == "Game"; }, maxFrames);
    }

    // Members are built before the constructor body runs, so the world already exists when the
    // scene is loaded. control is borrowed from that scene and must not be read once Game has
    // replaced it.
    World world;
    CgControl* control = nullptr;
};

TEST(Comic, OpensOnPageOneWithTheLobbyMusic) {
    Comic comic;
    comic.world.Step();
    EXPECT_EQ(comic.control->cgProgress, 0);
    EXPECT_EQ(comic.caption(), "");
    EXPECT_EQ(comic.animation(), "1");
    EXPECT_FALSE(comic.control->isStartText);
    ASSERT_TRUE(MusicControl::HasInstance());
    EXPECT_TRUE(MusicControl::Instance().c_music->isPlaying());
    EXPECT_EQ(MusicControl::Instance().c_music->clip.path(), "Audio/bg_lobby");
}

TEST(Comic, CaptionsAreTypedAtTwelveCharactersASecond) {
    Comic comic;
    ASSERT_TRUE(comic.UntilTyping());
    const double started = engine::Time::time();
    EXPECT_GT(started, 2.9);  // after the page's 3 s animation
    comic.world.StepSeconds(0.5);
    // Half a second at 12 characters a second makes 6. The margin of one covers the frame on which
    // typing starts.
    EXPECT_NEAR(static_cast<double>(CodePoints(comic.caption())), 6.0, 1.0);
    ASSERT_TRUE(comic.UntilTyped());
    const std::string& whole = comic.control->strs[0];
    EXPECT_EQ(comic.caption(), whole);
    EXPECT_NEAR(engine::Time::time() - started, CodePoints(whole) / 12.0, 0.05);
}

TEST(Comic, ATapShowsTheWholeCaptionAndTapsInThePauseDoNothing) {
    Comic comic;
    ASSERT_TRUE(comic.UntilTyping());
    comic.world.StepSeconds(0.3);
    comic.control->click();
    EXPECT_EQ(comic.caption(), comic.control->strs[0]);
    EXPECT_FALSE(comic.control->isStartText);

    // The pause after a full caption lasts about two seconds. These taps fall one second into it
    // and must neither turn the page nor shorten the wait; 1.0 + 1.05 s then just passes its end.
    comic.world.StepSeconds(1.0);
    comic.control->click();
    comic.control->click();
    EXPECT_EQ(comic.control->cgProgress, 0);
    EXPECT_EQ(comic.caption(), comic.control->strs[0]);
    EXPECT_EQ(comic.animation(), "1");

    comic.world.StepSeconds(1.05);
    EXPECT_EQ(comic.control->cgProgress, 1);
    EXPECT_EQ(comic.caption(), "");
    EXPECT_EQ(comic.animation(), "2");
}

TEST(Comic, ATapBeforeAnyCaptionDoesNothing) {
    Comic comic;
    // One second lies inside the page's 3 s animation, so there is no caption yet to complete.
    comic.world.StepSeconds(1);
    comic.control->click();
    EXPECT_EQ(comic.caption(), "");
    ASSERT_TRUE(comic.UntilTyping());
    EXPECT_EQ(comic.control->cgProgress, 0);
}

TEST(Comic, LeftAloneItPlaysFourPagesAndOpensTheHospitalTwoSecondsAfterTheLast) {
    Comic comic;
    std::vector<std::string> pages;
    for (int page = 0; page < 4; ++page) {
        ASSERT_TRUE(comic.UntilTyping()) << page;
        pages.push_back(comic.animation());
        EXPECT_EQ(comic.control->cgProgress, page);
        ASSERT_TRUE(comic.UntilTyped()) << page;
        EXPECT_EQ(comic.caption(), comic.control->strs[static_cast<size_t>(page)]);
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3", "4"}));
    const double typed = engine::Time::time();
    // 1.9 s is just short of the two-second delay, so the comic must still be loaded; the next few
    // frames bring the change.
    comic.world.StepSeconds(1.9);
    EXPECT_TRUE(World::SceneLoaded("CG"));
    ASSERT_TRUE(comic.UntilGame(20));
    EXPECT_NEAR(engine::Time::time() - typed, 2.0, 0.1);
    EXPECT_FALSE(World::SceneLoaded("CG"));
}

TEST(Comic, ATapOnTheFourthCaptionOpensTheHospitalTwoSecondsLater) {
    Comic comic;
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(comic.UntilTyping());
        comic.control->click();
        // The tap clears isStartText at once, so the page number is what shows that the pause is
        // over.
        ASSERT_TRUE(
            comic.world.StepUntil([&] { return comic.control->cgProgress == page + 1; }, 200));
    }
    ASSERT_TRUE(comic.UntilTyping());
    // At 12 characters a second about two are typed by now, so the tap lands in the middle of the
    // caption.
    comic.world.StepSeconds(0.2);
    comic.control->click();
    EXPECT_EQ(comic.caption(), comic.control->strs[3]);
    const double tapped = engine::Time::time();
    ASSERT_TRUE(comic.UntilGame(200));
    EXPECT_NEAR(engine::Time::time() - tapped, 2.0, 0.1);
}

}  // namespace
