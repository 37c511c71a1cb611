// An hour of the bot's play from a fresh save: the staff it hires take over the chores, and
// their shifts run on the device clock while the game is closed.
#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"
#include "engine/core/DateTime.h"

namespace {

bool MainTaskFinished(const nlohmann::json& report, int id) {
    for (const auto& e : report["progress"]["events"]) {
        if (e["kind"] == "main_task" && e["id"] == id)
            return true;
    }
    return false;
}

TEST(StaffRun, AnHourOfPlayHiresTheCleanerAndTheShiftsGoOnAnHourLater) {
    e2e::TempDir dir;
    const auto data = dir / "save";
    const e2e::GameRun first =
        e2e::Run(data, 60 * 60, {"--autoplay", "--seed", "5", "--guide", "off"});
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.errors, "");
    ASSERT_TRUE(first.report.is_object());
    const nlohmann::json& staff = first.report["staff"];
    EXPECT_GE(staff["groups"]["500"]["level"].get<int>(), 1) << "the cleaner was not hired";
    EXPECT_TRUE(MainTaskFinished(first.report, 8)) << "main task 8 (hire a cleaner) not finished";
    EXPECT_GT(staff["auto_served"].get<int>(), 0) << "no patient was served automatically";
    EXPECT_GT(e2e::Actions(first.report, "hire"), 0);

    // One game-hour after the first run's clock ended.
    const std::string later =
        engine::DateTime::ParseIso(e2e::kNow)
            .AddSeconds(static_cast<int64_t>(first.report["game_seconds"].get<double>()) + 3600)
            .ToIsoText();
    const e2e::GameRun second = e2e::Run(data, 5, {"--guide", "off"}, later);
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(second.errors, "");
    for (const auto& [group, was] : staff["groups"].items()) {
        SCOPED_TRACE(group);
        const nlohmann::json& now = second.report["staff"]["groups"][group];
        EXPECT_EQ(now["level"], was["level"]);
        if (was["level"].get<int>() < 1) {
            EXPECT_EQ(now["shifts"], (nlohmann::json{{"work", 0}, {"rest", 0}}));
            continue;
        }
        // Every shift ended while the game was closed: the first check switches each member
        // once, from the state it was saved in, and the new shift runs from then.
        const int switches = now["shifts"]["work"].get<int>() + now["shifts"]["rest"].get<int>();
        EXPECT_EQ(switches, 1);
        if (group == "100" || group == "400")
            EXPECT_TRUE(now["working"].get<bool>()) << "never rests";
        else
            EXPECT_NE(now["working"], was["working"]);
    }
}

}  // namespace
