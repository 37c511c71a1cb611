// The hospital floor headless under load: the real scene "Game" with every facility owned,
// 40 patients and 150 coins on the floor; prints the mean cost of one frame of updates.
//
//   floor_update_us_per_frame: X us

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/DataManager.h"
#include "game/debug/GameState.h"
#include "game/economy/CoinThrower.h"
#include "game/floor/GuestManager.h"
#include "game/save/BeanManager.h"

namespace {

// Runs the hospital scene against in-memory prefs, a fixed clock and a fixed random seed, and
// averages the time of the engine step alone. main puts settings and ownership in place before the
// scene loads, then alternates Fill and Step, first untimed and then with the clock around Step.
// Fill reaches the floor through the GuestManager and CoinThrower instances, and main checks after
// the warm-up that both exist.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kPatients = 40;
constexpr int kCoins = 150;
constexpr int kWarmupFrames = 120;
constexpr int kMeasuredFrames = 1200;

void Step(engine::Engine& engine) {
    engine::Input::BeginFrame();
    engine.Step(kFrame);
}

void OwnEverything() {
    BeanManager& beans = BeanManager::Instance();
    for (const auto& [key, levels] : DataManager::Instance().Adorns()) {
        // The group is read from the first level, so an entry without levels has to be skipped
        // before front() is called.
        if (!levels.empty())
            beans.SetAdornStatus(levels.front().Group, 0);
    }
    for (const auto& [key, levels] : DataManager::Instance().Employees()) {
        if (!levels.empty()) {
            beans.SetEmployeeLv(levels.front().Group, 1);
            beans.SetEmployeeState(levels.front().Group, 1);
        }
    }
}

// Tops the floor up to the patients and coins asked for.
void Fill() {
    GuestManager* guests = GuestManager::Instance.get();
    CoinThrower* coins = CoinThrower::Instance.get();
    // Without both controllers nothing is added and nothing is reported; main turns that case into
    // an error once the warm-up is over.
    if (guests == nullptr || coins == nullptr)
        return;
    // The size is read once, so the loop makes exactly the missing number of calls: 37 patients
    // give three, 40 or more give none.
    for (int n = static_cast<int>(guests->Guests().size()); n < kPatients; ++n)
        guests->SpawnGuest();
    for (int n = static_cast<int>(coins->coins.size()); n < kCoins; ++n) {
        const float x = engine::Random::Range(-4.5f, 4.5f);
        const float y = engine::Random::Range(-7.0f, 2.0f);
        // Numbering goes on from the coins already there. With 147 on the floor, n runs 147 to
        // 149, giving groups bench0, bench1 and bench2, and the last argument false, true, false.
        coins->ThrowCoin(10, "bench" + std::to_string(n % 7), {x, y, 0}, n % 2 == 0);
    }
}

}  // namespace

int main() {
    try {
        engine::Resources::SetRoot(ACORN_ASSETS_DIR);
        engine::PlayerPrefs::UseMemory();
        engine::Clock::SetFixed(engine::DateTime(2024, 3, 7, 10, 0, 0));
        engine::Random::InitState(11);
        engine::Screen::Set(540, 960);
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        GameState::Reset();
        GameSettings settings = DataManager::GameSettings();
        settings.isShowGuide = false;
        settings.isUseSdk = false;
        DataManager::UseGameSettings(settings);
        engine::Engine engine;
        OwnEverything();
        engine::SceneManager::LoadScene("Game");
        for (int i = 0; i < kWarmupFrames; ++i) {
            Fill();
            Step(engine);
        }
        // If either were absent, Fill would have returned early on each call and the mean would
        // describe an unloaded floor.
        if (!GuestManager::Instance || !CoinThrower::Instance) {
            std::fprintf(stderr, "floor_update: the scene has no patient or coin controller\n");
            return 1;
        }
        double total = 0;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            Fill();  // outside the timed part
            const auto start = std::chrono::steady_clock::now();
            Step(engine);
            total +=
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
        }
        std::printf("floor_update_us_per_frame: %.1f us\n", total / kMeasuredFrames);
        // These counts are taken after the last step with no refill, so they can differ from 40
        // and 150.
        std::printf("floor_patients: %zu\n", GuestManager::Instance->Guests().size());
        std::printf("floor_coins: %zu\n", CoinThrower::Instance->coins.size());
        engine::SceneManager::Shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "floor_update: %s\n", e.what());
        return 1;
    }
}
