/*
 * Checks the player that turns a text script of timed taps, keys and screenshots into engine
 * input. Parse gives a player with its commands in time order, or throws a ScriptError naming file
 * and line. Play then calls the player before each simulated frame and records what the input
 * system reports, so tests can say in which frame a press, release or key arrived. Input and
 * screen size are global, so the fixture sets them before each test and resets the input
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "frontend/ScriptPlayer.h"

using frontend::ScriptError;
using frontend::ScriptPlayer;

namespace {

class ScriptPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Half the size of the canvas that scripts use for their coordinates, so a missing
        // conversion from canvas to screen shows up in the expected points.
        engine::Screen::Set(540, 960);
        engine::Input::Reset();
    }
    void TearDown() override { engine::Input::Reset(); }

    // What the player fed in each frame of 1/60 s, from time 0.
    struct Frame {
        bool down = false;
        bool up = false;
        bool escape = false;
        engine::Vec2 at;
    };
    // Feeds the player the times 0, 1/60, 2/60 and so on. One player can be given just one run
    // from time 0 here, since its commands are used up as they are played.
    std::vector<Frame> Play(ScriptPlayer& player, int frames) {
        std::vector<Frame> fed;
        for (int i = 0; i < frames; ++i) {
            // Must come before the player acts: it starts a new input frame, so the down and up
            // flags read below belong to this frame and not to the last.
            engine::Input::BeginFrame();
            player.BeforeFrame(i / 60.0);
            fed.push_back({engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButtonUp(0),
                           engine::Input::GetKeyDown(engine::KeyCode::Escape),
                           engine::Input::mousePosition()});
        }
        return fed;
    }
};

TEST_F(ScriptPlayerTest, ATapPressesAndReleasesOnTheNextFrameAtTheCanvasPoint) {
    ScriptPlayer player = ScriptPlayer::Parse("at 0.1 tap 540 1700\n", "s.txt");
    // Frame 6 is at 6/60 = 0.1 s, so frames 0 to 5 must stay quiet.
    const auto fed = Play(player, 12);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(fed[static_cast<size_t>(i)].down) << i;
    EXPECT_TRUE(fed[6].down) << "the first frame at 0.1 s";
    EXPECT_FALSE(fed[6].up);
    EXPECT_TRUE(fed[7].up);
    // Across, 540 / 2 = 270. Down, the script counts from the top of a canvas 1920 high and the
    // input from the bottom, so (1920 - 1700) / 2 = 110.
    EXPECT_EQ(fed[6].at, (engine::Vec2{270, 110})) << "half size, origin bottom-left";
    EXPECT_EQ(fed[7].at, fed[6].at);
    EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlayerTest, CommandsDueTogetherTakeOneFrameEachAndScreenshotsNone) {
    ScriptPlayer player = ScriptPlayer::Parse(
        "# two taps at once, then a shot and the back key\n"
        "at 0 tap 10 10\n"
        "at 0 tap 20 20\n"
        "\n"
        "at 0.05 key back   # the phone's back key\n"
        "at 0.05 screenshot a.png\n",
        "s.txt");
    std::vector<std::string> shots;
    player.SetCapture([&shots](const std::string& file) { shots.push_back(file); });
    // The taps take frames 0 to 3, a press and a release each. The back key is due at 0.05 s,
    // which is frame 3, but that frame is taken by the second release, so it comes in frame 4.
    const auto fed = Play(player, 8);
    EXPECT_TRUE(fed[0].down);
    EXPECT_TRUE(fed[1].up);
    EXPECT_TRUE(fed[2].down);
    // The second tap's point: 20 / 2 = 10 and (1920 - 20) / 2 = 950.
    EXPECT_EQ(fed[2].at, (engine::Vec2{10, 950}));
    EXPECT_TRUE(fed[3].up);
    EXPECT_TRUE(fed[4].escape);
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png"}));
    EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlayerTest, LinesOutOfOrderRunInTimeOrder) {
    ScriptPlayer player = ScriptPlayer::Parse("at 2 key escape\nat 1 tap 5 5\n", "s.txt");
    ASSERT_EQ(player.commands().size(), 2u);
    EXPECT_EQ(player.commands()[0].kind, ScriptPlayer::Command::Kind::Tap);
    EXPECT_EQ(player.commands()[0].line, 2);
}

TEST_F(ScriptPlayerTest, BadLinesAreNamedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The time must be a plain, finite, non-negative decimal of sensible size; nan, inf, hex and
    // 1e300 are what a lenient number parser would let through. A point must also lie on the
    // canvas, where 2000 is too far right.
    for (const Case c : {
             Case{"at 1 tap 5 5\ntap 5 5\n", "s.txt:2: expected \"at SECONDS tap X Y\""},
             Case{"at soon tap 5 5", "s.txt:1: \"soon\" is not a time in seconds"},
             Case{"at -1 key escape", "s.txt:1: \"-1\" is not a time in seconds"},
             Case{"at nan key escape", "s.txt:1: \"nan\" is not a time in seconds"},
             Case{"at inf key escape", "s.txt:1: \"inf\" is not a time in seconds"},
             Case{"at 0x10 key escape", "s.txt:1: \"0x10\" is not a time in seconds"},
             Case{"at 1e300 key escape", "s.txt:1: \"1e300\" is not a time in seconds"},
             Case{"at 1 tap nan 5", "s.txt:1: expected \"at SECONDS tap X Y\" with canvas"},
             Case{"at 1 tap 5 inf", "s.txt:1: expected \"at SECONDS tap X Y\" with canvas"},
             Case{"at 1 tap 5", "s.txt:1: expected \"at SECONDS tap X Y\" with canvas"},
             Case{"at 1 tap 2000 5", "s.txt:1: the point 2000 5 lies outside"},
             Case{"at 1 key home", "s.txt:1: expected \"at SECONDS key NAME\""},
             Case{"at 1 swipe 1 2", "s.txt:1: unknown command \"swipe\""},
             Case{"at 1 screenshot", "s.txt:1: expected \"at SECONDS screenshot FILE\""},
         }) {
        try {
            ScriptPlayer::Parse(c.text, "s.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the message begins with the expected text; the rest of it is free to change.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(ScriptPlayer::Load("/nonexistent/script.txt"), ScriptError);
}

}  // namespace
