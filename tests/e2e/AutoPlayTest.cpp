// The bot plays the real game headless; each test judges the run from its report.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "GameProcess.h"

namespace {

using e2e::ExpectCleanRun;
using e2e::GameRun;

// Wallet of the first look the run took at the save (its first second), as [silver, prestige].
nlohmann::json FirstWallet(const GameRun& run) {
    const auto samples = run.report["progress"]["samples"];
    if (samples.empty())
        return nullptr;
    return nlohmann::json::array({samples[0][1], samples[0][2]});
}

nlohmann::json EndWallet(const GameRun& run) {
    return nlohmann::json::array(
        {run.report["wallet"]["silver"], run.report["wallet"]["prestige"]});
}

// A first launch: the comic, tapped through, then the hospital; twenty minutes of play with the
// guide off; then a second start on the same folder goes on from the same save.
TEST(AutoPlay, FirstLaunchThenTwentyMinutesOfPlayThenTheSameSaveGoesOn) {
    e2e::TempDir dir;
    const auto data = dir / "save";
    const GameRun first = e2e::Run(data, 20 * 60, {"--autoplay", "--seed", "11", "--guide", "off"});
    ExpectCleanRun(first);
    const auto& r = first.report;
    EXPECT_EQ(r["scene"], "Game");
    EXPECT_GT(e2e::Actions(r, "comic"), 0) << "the comic was not shown (or not tapped)";
    EXPECT_GT(r["patients"]["treated"].get<int>(), 0) << "no patient was treated";
    EXPECT_GT(r["coins"]["collected"].get<int>(), 0) << "no coin was collected";
    EXPECT_GT(e2e::Actions(r, "coin"), 0);
    EXPECT_GT(e2e::Purchases(r, "facility"), 0) << "no facility was bought";
    EXPECT_GT(e2e::Purchases(r, "illness"), 0) << "no illness was learned";

    const GameRun second = e2e::Run(data, 30, {"--autoplay", "--seed", "12", "--guide", "off"});
    ExpectCleanRun(second);
    EXPECT_EQ(second.report["scene"], "Game");
    EXPECT_EQ(e2e::Actions(second.report, "comic"), 0) << "the comic showed again";
    EXPECT_EQ(FirstWallet(second), EndWallet(first));
    EXPECT_EQ(second.report["login_day"], r["login_day"]);
    EXPECT_EQ(e2e::Purchases(second.report, "facility"), 0)
        << "what the first run bought was not owned any more";
}

// kill -9 in the middle of a bot run, then a clean start: the save opens without complaint and
// holds what was earned before the kill.
TEST(AutoPlay, AKillInTheMiddleKeepsTheProgressMadeBeforeIt) {
    e2e::TempDir dir;
    const auto data = dir / "save";
    const GameRun opening = e2e::Run(data, 45, {"--autoplay", "--seed", "5", "--guide", "off"});
    ExpectCleanRun(opening);
    ASSERT_EQ(opening.report["scene"], "Game");

    // Long enough in game time that it is still playing when it is killed.
    const pid_t pid = e2e::Start(e2e::Command(data, 100000, dir / "never.json",
                                              {"--autoplay", "--seed", "6", "--guide", "off"}),
                                 dir / "killed.stderr");
    std::this_thread::sleep_for(std::chrono::seconds(4));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    EXPECT_EQ(e2e::Wait(pid), -1) << "the run ended before the kill: "
                                  << e2e::ReadFile(dir / "killed.stderr");

    const GameRun after = e2e::Run(data, 5, {"--guide", "off"});
    ExpectCleanRun(after);
    EXPECT_EQ(after.report["scene"], "Game");
    EXPECT_NE(FirstWallet(after), EndWallet(opening)) << "the killed run's earnings were lost";
}

TEST(AutoPlay, PlaysWithTheSimulatedLibrary) {
    e2e::TempDir dir;
    const GameRun run = e2e::Run(dir / "save", 150,
                                 {"--autoplay", "--seed", "3", "--guide", "off", "--sdk", "sim"});
    ExpectCleanRun(run);
    EXPECT_EQ(run.report["scene"], "Game");
    EXPECT_GT(run.report["coins"]["collected"].get<int>(), 0);
}

// Under the simulated library it takes the adverts a player would: the long publicity, the
// doubled tip box, an advert purchase when short of acorns, the representative's offer.
TEST(AutoPlay, WithTheSimulatedLibraryItTakesTheAdvertsAPlayerWould) {
    e2e::TempDir dir;
    // Long enough for the prestige the advert purchase asks for.
    const GameRun run = e2e::Run(dir / "save", 30 * 60,
                                 {"--autoplay", "--seed", "3", "--guide", "off", "--sdk", "sim"});
    ExpectCleanRun(run);
    const auto& r = run.report;
    for (const char* kind : {"campaign_advert", "tip_double", "ads_buy"})
        EXPECT_GT(e2e::Actions(r, kind), 0) << kind;
    EXPECT_GT(r["publicity"]["campaigns"].get<int>(), 0) << "no long publicity ran";
    EXPECT_GT(r["tip_box"]["doubled"].get<int>(), 0);
    EXPECT_GE(r["ads"]["rewarded"].get<int>(),
              e2e::Actions(r, "campaign_advert") + e2e::Actions(r, "ads_buy"))
        << "an advert the bot took paid nothing";
}

// The casual player: two minutes a visit, then the device clock moves on and the game starts
// again from its save, so what was earned stays and the tip box fills while it is closed.
TEST(AutoPlay, TheCasualPlayerComesBackEveryFourHoursAndGoesOnFromItsSave) {
    e2e::TempDir dir;
    const auto casual = [&](const std::string& name) {
        // Six visits: the tip box is bought by the fourth.
        return e2e::Run(dir / name, 6 * 120,
                        {"--autoplay", "casual", "--seed", "4", "--guide", "off"});
    };
    const GameRun run = casual("a");
    ExpectCleanRun(run);
    const auto& r = run.report;
    EXPECT_EQ(r["autoplay"]["profile"], "casual");
    EXPECT_EQ(r["autoplay"]["visits"], 6);
    EXPECT_EQ(r["scene"], "Game");
    const auto samples = r["progress"]["samples"];
    ASSERT_FALSE(samples.empty());
    EXPECT_GT(samples.back()[0].get<double>(), 5 * 4 * 3600 - 5 * 120)
        << "the clock did not move on";
    for (size_t i = 1; i < samples.size(); ++i) {
        EXPECT_GE(samples[i][2].get<int64_t>(), samples[i - 1][2].get<int64_t>())
            << "prestige fell at " << samples[i][0] << ": the progress was lost on a restart";
        EXPECT_GE(samples[i][3].get<int>(), samples[i - 1][3].get<int>());
    }
    EXPECT_GT(r["tip_box"]["credited_offline"].get<int>(), 0) << "nothing came in while closed";

    const GameRun again = casual("b");
    ExpectCleanRun(again);
    EXPECT_EQ(again.report["checksum"], r["checksum"]);
}

// On this seed the first new patient type introduces itself just as the tutorial ends, over the
// main task window the bot has open to claim a reward: it gives that errand up, closes both and
// plays on.
TEST(AutoPlay, AWindowOverTheOneItOpenedDoesNotStopThePlay) {
    e2e::TempDir dir;
    const GameRun run = e2e::Run(dir / "save", 5 * 60, {"--autoplay", "--seed", "2"});
    ExpectCleanRun(run);
    EXPECT_EQ(run.report["guide_index"], 46) << "the tutorial did not end";
    // The tutorial buys the desk and the machine; stopped there, nothing more was bought.
    EXPECT_GT(run.report["purchases"].size(), 2u) << "the play stopped after the tutorial";
}

// Same seed, clock and save: the same end state; another seed: another.
TEST(AutoPlay, TheSameSeedEndsTheSameAndAnotherSeedOtherwise) {
    e2e::TempDir dir;
    const auto start = dir / "start";
    ExpectCleanRun(e2e::Run(start, 40, {"--guide", "off"}));
    auto playFrom = [&](const std::string& name, const std::string& seed) {
        const auto copy = dir / name;
        std::filesystem::copy(start, copy, std::filesystem::copy_options::recursive);
        return e2e::Run(copy, 90, {"--autoplay", "--seed", seed, "--guide", "off"});
    };
    const GameRun a = playFrom("a", "21");
    const GameRun b = playFrom("b", "21");
    const GameRun c = playFrom("c", "22");
    ExpectCleanRun(a);
    ExpectCleanRun(b);
    ExpectCleanRun(c);
    ASSERT_TRUE(a.report["checksum"].is_string());
    EXPECT_GT(a.report["autoplay"]["taps"].get<int>(), 0);
    EXPECT_EQ(a.report["checksum"], b.report["checksum"]);
    EXPECT_EQ(a.report["autoplay"], b.report["autoplay"]);
    EXPECT_NE(a.report["checksum"], c.report["checksum"]);
}

}  // namespace
