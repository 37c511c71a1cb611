// Litter and the special visitors in a real headless run played by the bot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// The game's assets with the visitors' waits cut to one or two minutes, each wait ending with a
// visit, so that every kind comes within half an hour instead of now and then.
fs::path QuickVisitorAssets(const fs::path& at) {
    fs::copy(ACORN_ASSETS_DIR, at, fs::copy_options::recursive);
    const fs::path settingsFile = at / "GameSettings.json";
    nlohmann::json settings = nlohmann::json::parse(e2e::ReadFile(settingsFile));
    for (const char* kind :
         {"Special_yiyaodaibiao", "Special_tuhao", "Special_xiaotou", "Special_yinao"}) {
        settings[kind]["CDTime"] = {{"x", 1.0}, {"y", 2.0}};
        settings[kind]["OddsShow"] = 100;
    }
    std::ofstream(settingsFile) << settings.dump(2);
    return at;
}

// A save past the comic with prestige enough for litter and every visitor.
void MakeSave(const fs::path& data, const fs::path& assets) {
    ASSERT_EQ(
        e2e::Run(data, 20, {"--autoplay", "--guide", "off", "--assets", assets.string()}).status,
        0);
    engine::PlayerPrefs::Open(data);
    engine::PlayerPrefs::SetString("PlayerPrestige", "2000");
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
}

TEST(VisitorsRun, HalfAnHourOfPlayMeetsLitterAndEveryVisitor) {
    e2e::TempDir dir;
    const fs::path assets = QuickVisitorAssets(dir / "assets");
    const fs::path data = dir / "save";
    MakeSave(data, assets);
    const e2e::GameRun run = e2e::Run(data, 30 * 60,
                                      {"--autoplay", "--seed", "17", "--guide", "off", "--sdk",
                                       "sim", "--assets", assets.string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_TRUE(run.report.is_object());

    const auto& litter = run.report["litter"];
    EXPECT_GT(litter["spawned"].get<int>(), 0);
    EXPECT_GT(litter["cleared_by_tap"].get<int>(), 0);
    EXPECT_GT(litter["acorns"].get<int64_t>(), 0);

    const auto& visitors = run.report["visitors"];
    for (const char* kind : {"thief", "troublemaker", "rich_visitor", "representative"})
        EXPECT_GT(visitors[kind]["came"].get<int>(), 0) << kind;
    EXPECT_GT(visitors["thief"]["driven_off"].get<int>(), 0);
    EXPECT_GT(visitors["troublemaker"]["driven_off"].get<int>(), 0);
    EXPECT_GT(visitors["rich_visitor"]["acorns"].get<int64_t>(), 0);
    EXPECT_GT(visitors["representative"]["acorns"].get<int64_t>(), 0)
        << "the bot takes the offer under the simulated library";
    EXPECT_EQ(e2e::Notified(run.report, "GetOutThief"), visitors["thief"]["driven_off"].get<int>());
    EXPECT_EQ(e2e::Notified(run.report, "Junk"), litter["cleared_by_tap"].get<int>());
}

}  // namespace
