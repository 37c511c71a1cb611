/*
 * Plays the game headless from text scripts of timed taps and checks the report it leaves:
 * publicity taps, the advert campaign, when a script ends the run and how a bad one is refused.
 * The fixture first runs the game once to get the save past the comic, and the later runs of a
 * test go on from that same save folder. Play writes the script and adds the common flags; the
 * tests then compare counts in the reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"

namespace {

// HUD points of the 1080 x 1920 canvas (origin top-left).
constexpr const char* kPublicity = "180 1750";
constexpr const char* kCampaign = "400 1760";
// Tapped a second after kCampaign, on the offer which that tap opens.
constexpr const char* kOfferAdvert = "540 1210";
// "知道了" of the new patient type window, which a run may open as it starts.
constexpr const char* kNewGuestOk = "at 2.5 tap 540 1430\n";

class ScriptRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The first start shows the comic; the scripted runs start in the hospital.
        const e2e::GameRun first = e2e::Run(dir / "save", 2, {"--guide", "off"});
        // A fatal failure in SetUp skips the test body, so no script is played on a save that
        // never started properly.
        ASSERT_EQ(first.status, 0) << first.errors;
    }
    e2e::GameRun Play(const std::string& script, double seconds,
                      const std::vector<std::string>& extra = {}) {
        const std::filesystem::path file = dir / "script.txt";
        std::ofstream(file) << kNewGuestOk << script;
        std::vector<std::string> flags = {"--guide", "off", "--script", file.string()};
        flags.insert(flags.end(), extra.begin(), extra.end());
        return e2e::Run(dir / "save", seconds, flags);
    }
    static std::string Taps(int count) {
        std::string script;
        // The taps come 0.2 s apart from 3 s on, after the window's tap at 2.5 s; the eighth falls
        // at 4.4 s, well inside a 6 s run.
        for (int i = 0; i < count; ++i)
            script += "at " + std::to_string(3 + 0.2 * i) + " tap " + kPublicity + "\n";
        return script;
    }
    static int Spawned(const e2e::GameRun& run) {
        return run.report.value("patients", nlohmann::json::object()).value("spawned", 0);
    }
    static int Publicity(const e2e::GameRun& run, const char* key) {
        // A missing section or key gives -1, so an absent count is not taken for zero.
        return run.report.value("publicity", nlohmann::json::object()).value(key, -1);
    }

    // Shared by the runs of one test; gtest builds a new fixture for each test, so saves do not
    // pass between tests.
    e2e::TempDir dir;
};

TEST_F(ScriptRun, TheEighthPublicityTapBringsAPatient) {
    const e2e::GameRun seven = Play(Taps(7), 6);
    ASSERT_EQ(seven.status, 0) << seven.errors;
    const e2e::GameRun eight = Play(Taps(8) + "at 5 screenshot " + (dir / "eight.png").string(), 6);
    ASSERT_EQ(eight.status, 0) << eight.errors;
    EXPECT_EQ(e2e::Notified(seven.report, "ClickAdvertise"), 7);
    EXPECT_EQ(e2e::Notified(eight.report, "ClickAdvertise"), 8);
    EXPECT_EQ(Publicity(seven, "patients"), 0);
    EXPECT_EQ(Publicity(eight, "patients"), 1);
    // Both runs last 6 s, so the patients who come by themselves should cancel out and leave the
    // one the eighth tap brought.
    EXPECT_EQ(Spawned(eight), Spawned(seven) + 1);
    EXPECT_GT(std::filesystem::file_size(dir / "eight.png"), 10000u);
}

TEST_F(ScriptRun, TheAdvertOfferStartsTheFifteenPatientCampaign) {
    const std::string script =
        std::string("at 3 tap ") + kCampaign + "\n" + "at 4 tap " + kOfferAdvert + "\n";
    // Without the library the campaign starts at once; the simulated one plays its 5 s advert
    // first. Either way it has brought its fifteen 16 s later.
    struct Case {
        const char* sdk;
        double endsBy;
    };
    // Each case is played twice. Stopped 2 s early, at 19 s or 24 s, the campaign must still be
    // short of fifteen; the full run must have them all.
    for (const Case c : {Case{"none", 21}, Case{"sim", 26}}) {
        const e2e::GameRun running = Play(script, c.endsBy - 2, {"--sdk", c.sdk});
        ASSERT_EQ(running.status, 0) << running.errors;
        EXPECT_LT(Publicity(running, "patients"), 15) << c.sdk;
        const e2e::GameRun run = Play(script, c.endsBy, {"--sdk", c.sdk});
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.report["ads"]["requested"], 1) << c.sdk;
        EXPECT_EQ(run.report["ads"]["rewarded"], 1) << c.sdk;
        EXPECT_EQ(Publicity(run, "campaigns"), 1) << c.sdk;
        EXPECT_EQ(Publicity(run, "patients"), 15) << c.sdk;
        EXPECT_EQ(Publicity(run, "taps"), 0) << c.sdk;
    }
}

TEST_F(ScriptRun, WithoutSecondsTheRunEndsASecondAfterTheScript) {
    const std::filesystem::path file = dir / "short.txt";
    std::ofstream(file) << "at 2 tap 540 960\n";
    const std::filesystem::path report = dir / "short.json";
    // No length is given, so it follows from the script: the last command at 2 s plus one second
    // makes 3 s.
    const std::vector<std::string> argv = {
        ACORN_BINARY, "--headless",  "--data-dir", (dir / "save").string(),
        "--script",   file.string(), "--report",   report.string()};
    ASSERT_EQ(e2e::Wait(e2e::Start(argv, dir / "short.err")), 0);
    const auto parsed = nlohmann::json::parse(e2e::ReadFile(report));
    EXPECT_NEAR(parsed["game_seconds"].get<double>(), 3, 0.1);
}

TEST_F(ScriptRun, ABadScriptStopsTheRunNamingItsLine) {
    const e2e::GameRun run = Play("at 2 jump\n", 5);  // the line after Play's own
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("script.txt:2: unknown command \"jump\""), std::string::npos)
        << run.errors;
}

}  // namespace
