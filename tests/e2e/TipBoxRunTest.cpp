// The tip box over two runs: the bot buys it and takes its tips; eight hours later the next
// start finds it full, and a tap and the plain receive pay it into the wallet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

constexpr const char* kEightHoursLater = "2024-05-01 17:00:00";
constexpr int kTipBox = 700;
// Canvas points (1080 x 1920, origin top-left): the box on the clinic hall, and the tip face's
// plain receive button, which shows two seconds after the face opens.
constexpr const char* kScript = R"(at 2 screenshot {dir}/full.png
at 4.5 tap 540 1430
at 6 tap 770 420
at 6.8 screenshot {dir}/offer.png
at 8.6 tap 730 1206
)";

// What the box holds after the run's purchases: TipMax of every level of it bought, from the
// shipped table (a group's records are its levels in order).
int CapacityBought(const nlohmann::json& report) {
    const auto table =
        nlohmann::json::parse(e2e::ReadFile(std::string(ACORN_ASSETS_DIR) + "/Datas/Adorn.json"));
    std::vector<int> tipMax;
    for (const auto& row : table) {
        if (row["Group"] == kTipBox)
            tipMax.push_back(row["TipMax"].get<int>());
    }
    int capacity = 0;
    for (const auto& p : report["purchases"]) {
        const int level = p["level"].get<int>();
        if (p["kind"] == "facility" && p["group"] == kTipBox &&
            static_cast<size_t>(level) < tipMax.size())
            capacity += tipMax[static_cast<size_t>(level)];
    }
    return capacity;
}

std::string WithDir(std::string text, const std::string& dir) {
    for (size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}"))
        text.replace(at, 5, dir);
    return text;
}

TEST(TipBoxRun, TheBoxFillsWhileClosedAndATapPaysItOut) {
    e2e::TempDir dir;
    const auto data = dir / "save";
    const e2e::GameRun play =
        e2e::Run(data, 15 * 60, {"--autoplay", "--seed", "3", "--guide", "off"});
    ASSERT_EQ(play.status, 0) << play.errors;
    const nlohmann::json& bot = play.report;
    const int capacity = CapacityBought(bot);
    ASSERT_GT(capacity, 0) << "the bot did not buy the tip box";
    EXPECT_GT(e2e::Actions(bot, "tip_box"), 0);
    EXPECT_EQ(e2e::Actions(bot, "tip_receive"), e2e::Actions(bot, "tip_box"));
    const nlohmann::json& tips = bot["tip_box"];
    EXPECT_GT(tips["paid"].get<int>(), 0);
    EXPECT_EQ(tips["paid"].get<int>() + tips["balance"].get<int>(),
              tips["credited_offline"].get<int>() + tips["credited_per_minute"].get<int>())
        << "every acorn the box gained is paid or still in it";
    EXPECT_EQ(tips["doubled"], 0) << "no adverts without the library";

    const std::filesystem::path script = dir / "tips.txt";
    std::ofstream(script) << WithDir(kScript, dir.path().string());
    const e2e::GameRun later =
        e2e::Run(data, 10, {"--guide", "off", "--script", script.string()}, kEightHoursLater);
    ASSERT_EQ(later.status, 0) << later.errors;
    const nlohmann::json& r = later.report;
    EXPECT_EQ(tips["balance"].get<int>() + r["tip_box"]["credited_offline"].get<int>(), capacity)
        << "the box did not start full";
    EXPECT_EQ(r["tip_box"]["paid"], capacity);
    EXPECT_EQ(r["tip_box"]["balance"], 0);
    const int64_t before = r["progress"]["samples"][0][1];
    EXPECT_GE(r["wallet"]["silver"].get<int64_t>() - before, capacity);
    EXPECT_EQ(e2e::Notified(r, "ShouQian"), 0) << "tips are not collected money";
    for (const char* shot : {"full.png", "offer.png"})
        EXPECT_GT(std::filesystem::file_size(dir / shot), 10000u) << shot;
}

}  // namespace
