// The cost of one frame on a busy floor: the hospital scene with every facility level owned and
// every staff member hired, kept at 40 patients and 150 coins, the bot tapping (coins, bubbles,
// publicity), on the real SQLite save store, so the saves and flushes that collecting, tasks and
// achievements make are inside the frame. Times the bot's look plus the engine step, per frame.
// Then the frame with its draw list once more on a crowded floor of 200 patients.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "GameHarness.h"
#include "game/config/DataManager.h"
#include "game/economy/CoinThrower.h"
#include "game/floor/GuestManager.h"
#include "game/save/BeanManager.h"

namespace {

constexpr int kPatients = 40;
constexpr int kCrowd = 200;
constexpr int kCoins = 150;
constexpr int kCoinsPerGroup = 5;
constexpr int kWarmupFrames = 240;
constexpr int kMeasuredFrames = 60 * 60;

void OwnEverything() {
    BeanManager& beans = BeanManager::Instance();
    const DataManager& tables = DataManager::Instance();
    for (const auto& [key, levels] : tables.Adorns()) {
        for (const Adorn& level : levels)
            beans.SetAdornStatus(level.Group, level.Level);
    }
    for (const auto& [key, levels] : tables.Illnesses()) {
        if (!levels.empty())
            beans.SetIllnessLv(levels.front().Group, static_cast<int>(levels.size()) - 1);
    }
    for (const auto& [key, levels] : tables.Employees()) {
        if (levels.size() > 1) {
            beans.SetEmployeeLv(levels.front().Group, 1);
            beans.SetEmployeeState(levels.front().Group, 1);
        }
    }
    beans.AddPlayerSilver(1'000'000);
}

// Tops the floor up to the patients and coins asked for, in payment groups of five.
void Fill(int frame, size_t patients) {
    GuestManager* guests = GuestManager::Instance.get();
    CoinThrower* thrower = CoinThrower::Instance.get();
    if (guests == nullptr || thrower == nullptr)
        return;
    for (size_t n = guests->Guests().size(); n < patients; ++n)
        guests->SpawnGuest();
    for (size_t n = thrower->coins.size(); n < kCoins; ++n) {
        const float x = engine::Random::Range(-4.5f, 4.5f);
        const float y = engine::Random::Range(-7.0f, 2.0f);
        const std::string group = "bench" + std::to_string((frame + n) / kCoinsPerGroup);
        thrower->ThrowCoin(10, group, {x, y, 0}, n % 2 == 0);
    }
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p / 100.0 * static_cast<double>(values.size() - 1))];
}

struct Figures {
    std::vector<double> update;        // the bot's look and the engine step
    std::vector<double> withDrawList;  // the same with the draw list a window would draw
    int taps = 0;
    bool ok = false;
};

Figures PlayFloor(const std::string& dataDir, size_t patients, int updateFrames, int drawFrames) {
    Figures out;
    bench::GameHarness game(dataDir, 5);
    engine::Screen::Set(540, 960);
    // Straight into the hospital, as after the boot with the guide off.
    GameSettings settings = DataManager::GameSettings();
    settings.isShowGuide = false;
    settings.isUseSdk = false;
    DataManager::UseGameSettings(settings);
    OwnEverything();
    game.Load("Game");
    for (int i = 0; i < kWarmupFrames; ++i) {
        Fill(i, patients);
        game.Frame();
    }
    if (!GuestManager::Instance || !CoinThrower::Instance)
        return out;
    const int tapsBefore = game.bot().taps();
    auto measure = [&](std::vector<double>& into, int frames) {
        for (int i = 0; i < frames; ++i) {
            Fill(kWarmupFrames + i, patients);  // outside the timed part
            const auto start = std::chrono::steady_clock::now();
            game.Frame();
            into.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    };
    game.SetDrawList(false);
    measure(out.update, updateFrames);
    game.SetDrawList(true);
    measure(out.withDrawList, drawFrames);
    out.taps = game.bot().taps() - tapsBefore;
    out.ok = true;
    return out;
}

}  // namespace

int main() {
    bench::ScratchDir scratch;
    const Figures busy =
        PlayFloor(scratch / "save", kPatients, kMeasuredFrames, kMeasuredFrames / 2);
    const Figures crowd = PlayFloor(scratch / "crowd", kCrowd, 0, kMeasuredFrames / 2);
    if (!busy.ok || !crowd.ok) {
        std::fprintf(stderr, "frame_update: the hospital has no patients or coins\n");
        return 1;
    }
    std::printf("frame_update_p50_us: %.1f us\n", Percentile(busy.update, 50));
    std::printf("frame_update_p99_us: %.1f us\n", Percentile(busy.update, 99));
    std::printf("frame_update_max_us: %.1f us\n", Percentile(busy.update, 100));
    std::printf("frame_update_taps: %d taps\n", busy.taps);
    std::printf("frame_with_draw_list_p50_us: %.1f us\n", Percentile(busy.withDrawList, 50));
    std::printf("frame_with_draw_list_p99_us: %.1f us\n", Percentile(busy.withDrawList, 99));
    std::printf("frame_with_draw_list_200_p50_us: %.1f us\n", Percentile(crowd.withDrawList, 50));
    std::printf("frame_with_draw_list_200_p99_us: %.1f us\n", Percentile(crowd.withDrawList, 99));
    return 0;
}
