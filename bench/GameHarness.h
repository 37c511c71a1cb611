#pragma once
// The game in the benchmark's own process, set up as the executable sets up a headless run
// (save folder, seed, clock, no publisher library, guide off), for benchmarks that look inside a
// frame or draw every frame.

#include <cstdio>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/render/RenderPass.h"
#include "game/boot/GameLaunch.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/BotProfile.h"

namespace bench {

class GameHarness {
  public:
    static constexpr double kStep = 1.0 / 60.0;

    GameHarness(const std::string& dataDir, uint64_t seed) {
        engine::PlayerPrefs::Open(dataDir);
        engine_ = std::make_unique<engine::Engine>();
        engine::Resources::SetRoot(ACORN_ASSETS_DIR);
        engine::Random::InitState(seed);
        engine::Clock::StartAt(engine::DateTime::ParseIso("2024-05-01 09:00:00"),
                               [] { return engine::Time::time(); });
        GameLaunch::Apply({"none", "off", dataDir});
        engine::Log::SetEnabled(false);
        renderPass_ = engine::RenderPass::Attach(*engine_);
        bot_ = std::make_unique<AutoPlayer>(seed, BotProfile::steady);  // as --autoplay
    }
    ~GameHarness() {
        bot_.reset();
        engine_.reset();
        try {
            engine::PlayerPrefs::Close();
        } catch (const engine::PrefsError& e) {
            std::fprintf(stderr, "%s\n", e.what());  // a destructor must not throw
        }
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    void Load(const std::string& scene) { engine::SceneManager::LoadScene(scene); }
    // One frame: the bot's input (when it plays), then the engine step.
    void Frame(bool withBot = true) {
        engine::Input::BeginFrame();
        if (withBot)
            bot_->BeforeFrame();
        engine_->Step(kStep);
    }
    bool InScene(const std::string& name) const {
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene != nullptr && scene->name() == name;
    }
    // Whether each frame builds its draw list (on, as in the executable, by default).
    void SetDrawList(bool on) {
        if (on && renderPass_ == 0)
            renderPass_ = engine::RenderPass::Attach(*engine_);
        else if (!on && renderPass_ != 0) {
            engine_->RemovePhaseHandler(renderPass_);
            renderPass_ = 0;
        }
    }
    engine::Engine& engine() { return *engine_; }
    AutoPlayer& bot() { return *bot_; }

  private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<AutoPlayer> bot_;
    int renderPass_ = 0;
};

}  // namespace bench
