// The store inside the engine's frame: the frames' sets reach the file in one commit, at the end
// of a frame that asks for a flush or once they have waited a few seconds; a transaction inside
// a frame stays all or nothing, a kill leaves the values of the last commit, and the frames'
// Saves are merged into one flush every few seconds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "support/SavedValue.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsFrameTest : public ::testing::Test {
  protected:
    void SetUp() override { PlayerPrefs::Open(dir_.Path()); }
    void TearDown() override {
        if (PlayerPrefs::IsOpen())
            PlayerPrefs::Close();
    }
    std::optional<std::string> OnDisk(const std::string& key) const {
        return ReadSavedText(dir_.Path() / PlayerPrefs::kFileName, key);
    }

    TempDir dir_;
};

TEST_F(PrefsFrameTest, AFramesSetsReachTheFileTogetherAtTheFrameEndThatSavesNow) {
    PlayerPrefs::SetString("PlayerSilver", "100");
    PlayerPrefs::BeginFrame();
    PlayerPrefs::SetString("PlayerSilver", "140");
    PlayerPrefs::SetString("Analytics_MoneyEarning", "40");
    PlayerPrefs::SetString("PlayerSilver", "180");
    PlayerPrefs::SaveNow();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerSilver"), "180") << "the game reads its own sets";
    EXPECT_EQ(OnDisk("PlayerSilver"), "100");
    EXPECT_EQ(OnDisk("Analytics_MoneyEarning"), std::nullopt);
    PlayerPrefs::EndFrame(0);
    EXPECT_EQ(OnDisk("PlayerSilver"), "180");
    EXPECT_EQ(OnDisk("Analytics_MoneyEarning"), "40");
    // Between frames a set commits at once, as without frames.
    PlayerPrefs::SetString("PlayerSilver", "90");
    EXPECT_EQ(OnDisk("PlayerSilver"), "90");
}

TEST_F(PrefsFrameTest, SetsNoFlushWaitsForAreCarriedForTheCommitIntervalAtMost) {
    constexpr double kInterval = SqlitePrefsStore::kCommitIntervalSeconds;
    // One frame at `now` that moves the progress counter and asks for `save`.
    auto frame = [](double now, const std::string& progress, void (*save)()) {
        PlayerPrefs::BeginFrame();
        PlayerPrefs::SetString("MainTask", progress);
        if (save != nullptr)
            save();
        PlayerPrefs::EndFrame(now);
    };
    struct Step {
        double now;
        const char* progress;
        void (*save)();
        const char* onDisk;  // the progress the file holds after the frame
    };
    const Step steps[] = {
        {0, "p0", nullptr, nullptr},  // carried from here
        {1, "p1", nullptr, nullptr},
        {kInterval - 0.01, "p2", nullptr, nullptr},
        {kInterval, "p3", nullptr, "p3"},                   // waited the interval
        {kInterval + 1, "p4", PlayerPrefs::Save, "p4"},     // the first Save flushes at once
        {kInterval + 2, "p5", PlayerPrefs::Save, "p4"},     // the next waits for its flush
        {kInterval + 3, "p6", PlayerPrefs::SaveNow, "p6"},  // a purchase or a claim: at once
        {kInterval + 4, "p7", nullptr, "p6"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("frame at " + std::to_string(step.now));
        frame(step.now, step.progress, step.save);
        EXPECT_EQ(OnDisk("MainTask"),
                  step.onDisk != nullptr ? std::optional<std::string>(step.onDisk) : std::nullopt);
    }
    // Anything outside a frame commits the carried sets first, then itself.
    PlayerPrefs::SetString("Language", "en");
    EXPECT_EQ(OnDisk("MainTask"), "p7");
    EXPECT_EQ(OnDisk("Language"), "en");
    frame(kInterval + 5, "p8", nullptr);
    {
        PrefsTransaction outside;
        PlayerPrefs::SetString("PlayerSilver", "10");
        outside.Commit();
    }
    EXPECT_EQ(OnDisk("MainTask"), "p8");
    EXPECT_EQ(OnDisk("PlayerSilver"), "10");
    frame(kInterval + 6, "p9", nullptr);
    PlayerPrefs::Close();
    EXPECT_EQ(OnDisk("MainTask"), "p9") << "closing commits them";
}

TEST_F(PrefsFrameTest, ATransactionInAFrameIsAllOrNothingAndLeavesTheFramesOtherSets) {
    PlayerPrefs::SetString("PlayerSilver", "100");
    PlayerPrefs::SetString("Adorn", "1");
    PlayerPrefs::BeginFrame();
    PlayerPrefs::SetString("Analytics_MoneyEarning", "5");
    try {
        PrefsTransaction purchase;
        PlayerPrefs::SetString("PlayerSilver", "40");
        PlayerPrefs::SetString("Adorn", "2");
        throw std::runtime_error("the level is not in the table");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(PlayerPrefs::GetString("PlayerSilver"), "100");
    EXPECT_EQ(PlayerPrefs::GetString("Adorn"), "1");
    {
        PrefsTransaction claim;
        {
            PrefsTransaction inner;  // a notification's rows join the claim
            PlayerPrefs::SetString("AchieveBeans", "claimed");
            inner.Commit();
        }
        PlayerPrefs::SetString("PlayerSilver", "160");
        claim.Commit();
    }
    PlayerPrefs::SaveNow();
    EXPECT_EQ(OnDisk("PlayerSilver"), "100") << "committed with the frame, not before";
    PlayerPrefs::EndFrame(0);
    EXPECT_EQ(OnDisk("Analytics_MoneyEarning"), "5");
    EXPECT_EQ(OnDisk("PlayerSilver"), "160");
    EXPECT_EQ(OnDisk("AchieveBeans"), "claimed");
    EXPECT_EQ(OnDisk("Adorn"), "1");
}

TEST_F(PrefsFrameTest, ClosingInsideAFrameKeepsItsSetsAndDropsAnUnfinishedTransaction) {
    PlayerPrefs::BeginFrame();
    PlayerPrefs::SetString("PlayerSilver", "70");
    PrefsTransaction unfinished;
    PlayerPrefs::SetString("Adorn", "9");
    PlayerPrefs::Close();
    EXPECT_EQ(OnDisk("PlayerSilver"), "70");
    EXPECT_EQ(OnDisk("Adorn"), std::nullopt);
}

TEST_F(PrefsFrameTest, TheEnginesStepIsTheFrame) {
    Engine engine;
    std::optional<std::string> seenInside;
    engine.AddPhaseHandler(Engine::Phase::AfterUpdate, [&] {
        PlayerPrefs::SetString("GuideIndex", "7");
        PlayerPrefs::SaveNow();
        seenInside = OnDisk("GuideIndex");
    });
    engine.Step(1.0 / 60);
    EXPECT_EQ(seenInside, std::nullopt);
    EXPECT_EQ(OnDisk("GuideIndex"), "7");
}

// A process that sets values in a frame and kills itself at step `killAt`.
[[noreturn]] void RunFrameWriter(const fs::path& dir, int killAt) {
    try {
        PlayerPrefs::Open(dir);
        PlayerPrefs::SetString("PlayerSilver", "100");
        PlayerPrefs::SetString("Adorn", "1");
        int step = 0;
        auto stepDone = [&] {
            if (step++ == killAt)
                raise(SIGKILL);
        };
        PlayerPrefs::BeginFrame();
        stepDone();
        PlayerPrefs::SetString("Analytics_MoneyEarning", "5");
        stepDone();
        {
            PrefsTransaction purchase;
            PlayerPrefs::SetString("PlayerSilver", "40");
            PlayerPrefs::SetString("Adorn", std::string(20000, '2'));  // pages in the journal
            purchase.Commit();
        }
        PlayerPrefs::SaveNow();
        stepDone();
        PlayerPrefs::EndFrame(0);
        stepDone();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "writer: %s\n", e.what());
    }
    _exit(5);
}

TEST(PrefsFrameKillTest, AKillLeavesEveryValueFromBeforeTheFrameOrTheWholeFrame) {
    constexpr int kSteps = 4;  // begun, one set, a purchase, ended
    for (int killAt = 0; killAt < kSteps; ++killAt) {
        SCOPED_TRACE("killed after step " + std::to_string(killAt));
        TempDir dir;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            RunFrameWriter(dir.Path(), killAt);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        PlayerPrefs::Open(dir.Path());
        const bool ended = killAt == kSteps - 1;
        EXPECT_EQ(PlayerPrefs::GetString("PlayerSilver"), ended ? "40" : "100");
        EXPECT_EQ(PlayerPrefs::GetString("Adorn"), ended ? std::string(20000, '2') : "1");
        EXPECT_EQ(PlayerPrefs::HasKey("Analytics_MoneyEarning"), ended);
        PlayerPrefs::Close();
    }
}

// Progress frames carried, a purchase, more progress; the process kills itself after frame
// `killAt`.
[[noreturn]] void RunCarryingWriter(const fs::path& dir, int killAt) {
    try {
        PlayerPrefs::Open(dir);
        PlayerPrefs::SetString("PlayerSilver", "100");
        const double later = 2 + SqlitePrefsStore::kCommitIntervalSeconds;
        const double times[] = {0, 1, 2, later};
        for (int frame = 0; frame < 4; ++frame) {
            PlayerPrefs::BeginFrame();
            if (frame == 1) {
                PrefsTransaction purchase;
                PlayerPrefs::SetString("PlayerSilver", "40");
                PlayerPrefs::SetString("Adorn", "2");
                purchase.Commit();
                PlayerPrefs::SaveNow();
            } else {
                PlayerPrefs::SetString("MainTask", "p" + std::to_string(frame));
            }
            PlayerPrefs::EndFrame(times[frame]);
            if (frame == killAt)
                raise(SIGKILL);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "writer: %s\n", e.what());
    }
    _exit(5);
}

TEST(PrefsFrameKillTest, AKillLosesOnlyTheCarriedProgressNeverAPurchase) {
    struct Case {
        int killAt;
        const char* mainTask;  // nullptr: none stored
        const char* silver;
    };
    const Case cases[] = {
        {0, nullptr, "100"},  // the progress of frame 0 was still carried
        {1, "p0", "40"},      // the purchase committed it along
        {2, "p0", "40"},      // frame 2's progress is lost, the purchase is not
        {3, "p3", "40"},      // carried for the interval, then committed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("killed after frame " + std::to_string(c.killAt));
        TempDir dir;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            RunCarryingWriter(dir.Path(), c.killAt);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        PlayerPrefs::Open(dir.Path());
        EXPECT_EQ(PlayerPrefs::HasKey("MainTask"), c.mainTask != nullptr);
        if (c.mainTask != nullptr) {
            EXPECT_EQ(PlayerPrefs::GetString("MainTask"), c.mainTask);
        }
        EXPECT_EQ(PlayerPrefs::GetString("PlayerSilver"), c.silver);
        EXPECT_EQ(PlayerPrefs::GetString("Adorn", "1"), c.killAt >= 1 ? "2" : "1");
        PlayerPrefs::Close();
    }
}

// Flushes counted on the flusher's thread, each awaited so none merges into another.
class FlushPacingTest : public ::testing::Test {
  protected:
    static constexpr double kInterval = 5;
    void SetUp() override {
        SqlitePrefsStore::Options options;
        options.flushIntervalSeconds = kInterval;
        options.checkpointPages = 1000000;  // only the Saves' flushes
        options.beforeFlush = [this] { ++flushes_; };
        PlayerPrefs::Use(
            std::make_unique<SqlitePrefsStore>(dir_.Path() / PlayerPrefs::kFileName, options));
    }
    void TearDown() override { PlayerPrefs::Close(); }
    // One frame at `now` that sets a value and asks for `save`; the flushes it brought.
    int Frame(double now, void (*save)()) {
        const int before = flushes_;
        PlayerPrefs::BeginFrame();
        PlayerPrefs::SetString("AchieveBeans", std::to_string(now));
        if (save != nullptr)
            save();
        PlayerPrefs::EndFrame(now);
        PlayerPrefs::WaitForFlush();
        return flushes_ - before;
    }

    TempDir dir_;
    std::atomic<int> flushes_ = 0;
};

TEST_F(FlushPacingTest, FramesSavesAreMergedIntoOneFlushPerInterval) {
    std::vector<int> flushed;
    for (int frame = 0; frame <= 8 * 60; ++frame)  // eight seconds at 60 fps, a Save in each
        flushed.push_back(Frame(frame / 60.0, PlayerPrefs::Save));
    int total = 0;
    for (const int n : flushed)
        total += n;
    EXPECT_EQ(flushed.front(), 1) << "the first Save flushes at once";
    EXPECT_EQ(flushed[static_cast<size_t>(kInterval * 60)], 1) << "and the next one an interval on";
    EXPECT_EQ(total, 2);
    EXPECT_EQ(Frame(8.5, nullptr), 0) << "no Save, no flush";
}

TEST_F(FlushPacingTest, SaveNowAndSavesOutsideFramesFlushAtOnce) {
    EXPECT_EQ(Frame(0, PlayerPrefs::Save), 1);
    EXPECT_EQ(Frame(0.1, PlayerPrefs::Save), 0);
    EXPECT_EQ(Frame(0.2, PlayerPrefs::SaveNow), 1) << "a purchase does not wait for the interval";
    EXPECT_EQ(Frame(0.3, PlayerPrefs::SaveNow), 1);
    PlayerPrefs::SetString("Language", "en");
    PlayerPrefs::Save();
    PlayerPrefs::WaitForFlush();
    EXPECT_EQ(flushes_, 4);
    // A Save still waiting for its interval goes with the next frame due.
    EXPECT_EQ(Frame(1, PlayerPrefs::Save), 0);
    EXPECT_EQ(Frame(6, nullptr), 1);
}

}  // namespace
}  // namespace engine
