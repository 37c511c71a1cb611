// The tutorial played by the bot from a first launch, as a new player meets the game.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"

namespace {

using e2e::ExpectCleanRun;
using e2e::GameRun;

// The game time each tutorial step began at, by step (-1: not reached).
std::vector<double> StepTimes(const GameRun& run) {
    std::vector<double> times(47, -1);
    for (const auto& e : run.report["progress"]["events"]) {
        const int id = e.value("id", -1);
        if (e.value("kind", "") == "guide" && id >= 0 && id <= 46 && times[id] < 0)
            times[id] = e["t"].get<double>();
    }
    return times;
}

// Bot actions whose kind starts so.
int Actions(const GameRun& run, const std::string& kind) {
    const auto& actions = run.report["autoplay"]["actions"];
    return actions.contains(kind) ? actions[kind].get<int>() : 0;
}

// The defaults of a first launch: the comic, then the tutorial; the bot follows the highlight
// through all 46 steps and then plays on by itself.
TEST(GuideRun, TheBotFinishesTheTutorialFromAFirstLaunchAndPlaysOn) {
    e2e::TempDir dir;
    const GameRun run = e2e::Run(dir / "save", 8 * 60, {"--autoplay", "--seed", "4"});
    ExpectCleanRun(run);
    EXPECT_EQ(run.report["guide_index"], 46);
    const std::vector<double> times = StepTimes(run);
    for (int step = 0; step <= 46; ++step)
        EXPECT_GE(times[step], 0) << "step " << step << " was never begun";
    for (int step = 1; step <= 46; ++step)
        EXPECT_GE(times[step], times[step - 1]) << "step " << step;
    const double took = times[46] - times[0];
    std::printf("the tutorial took %.1f s of game time (from %.1f s)\n", took, times[0]);
    EXPECT_GT(took, 60) << "46 steps with typed lines cannot be read faster";
    EXPECT_GT(Actions(run, "guide_point"), 20);
    EXPECT_GT(Actions(run, "guide_talk"), 20);
    EXPECT_GT(Actions(run, "bubble"), 0) << "after the tutorial it serves patients itself";
    EXPECT_EQ(run.report["litter"]["cleared_by_tap"], 2) << "the two pieces of the first steps";
}

// Killed while section 14 (the first patient) runs: the next start begins it again, with a
// patient spawned for its bubble.
TEST(GuideRun, ARunKilledInTheMiddleOfSection14ResumesThere) {
    e2e::TempDir dir;
    const auto data = dir / "save";
    const auto trace = dir / "trace.stderr";
    const pid_t pid = childprocess::Spawn(
        e2e::Command(data, 100000, dir / "never.json", {"--autoplay", "--seed", "4"}),
        {{"ACORN_BOT_TRACE", "1"}}, "", trace.string());
    // Steps 0..13 take 14 guide actions; the 16th finishes step 15, well inside 14..25.
    int guideActions = 0;
    for (int look = 0; look < 60 * 100 && guideActions < 16; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string text = e2e::ReadFile(trace);
        guideActions = 0;
        for (size_t at = text.find(" guide_"); at != std::string::npos;
             at = text.find(" guide_", at + 1))
            ++guideActions;
    }
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    EXPECT_EQ(e2e::Wait(pid), -1) << "the run ended before the kill";
    ASSERT_GE(guideActions, 16) << e2e::ReadFile(trace);

    const GameRun after = e2e::Run(data, 3);
    ExpectCleanRun(after);
    EXPECT_EQ(after.report["scene"], "Game");
    EXPECT_EQ(after.report["guide_index"], 14);
    EXPECT_GE(StepTimes(after)[14], 0) << "section 14 begins again";
    EXPECT_EQ(after.report["patients"]["spawned"], 1) << "a patient comes for the bubble";
}

}  // namespace
