#pragma once

// A small headless world for the boot, platform, audio and tutorial tests: a fresh engine over
// the real assets, an in-memory preference store, a fixed device clock, a seeded random source,
// the null audio backend and every game singleton reset. Relaunch() starts a new "process" over
// the same store.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/audio/MusicControl.h"
#include "game/boot/FrameworkInit.h"
#include "game/config/DataManager.h"
#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/framework/LoadScene.h"
#include "game/platform/PlatformSdk.h"
#include "game/save/BeanManager.h"

namespace gametest {

constexpr double kFrame = 1.0 / 60.0;

inline void ResetGameState() {
    DataManager::ResetForTests();
    BeanManager::ResetForTests();
    HandleManager::ResetForTests();
    FrameworkInit::closeList.clear();
    FrameworkInit::overrides = {};
    LoadScene::sceneName.clear();
    LoadScene::addSceneName.clear();
    GuideManager::guideIndex = 0;
    GuideManager::isDoGuide = false;
    MusicControl::isMusicOn = 1;
    MusicControl::isSoundOn = 1;
    engine::Application::ResetQuit();
    engine::Input::Reset();
    engine::Input::multiTouchEnabled = true;
}

class World {
  public:
    World() {
        engine::Resources::SetRoot(ACORN_ASSETS_DIR);
        engine::PlayerPrefs::UseMemory();
        engine::Clock::SetFixed(engine::DateTime(2024, 3, 7, 10, 0, 0));
        engine::Random::InitState(7);
        engine::AudioBackend::Install(nullptr);
        engine::Log::SetEnabled(true);
        ResetGameState();
        engine_ = std::make_unique<engine::Engine>();
    }
    ~World() {
        engine_.reset();
        ResetGameState();
        PlatformSdk::Install(nullptr);
        engine::Log::SetSink({});
        engine::Clock::UseSystem();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    engine::Engine& engine() { return *engine_; }

    // A new run over the same preference store: engine and singletons start again.
    void Relaunch() {
        engine_.reset();
        ResetGameState();
        engine_ = std::make_unique<engine::Engine>();
    }

    // One frame; the keys given went down in it.
    void Step(const std::vector<engine::KeyCode>& keysDown = {}) {
        engine::Input::BeginFrame();
        for (engine::KeyCode key : keysDown)
            engine::Input::PressKey(key);
        engine_->Step(kFrame);
        for (engine::KeyCode key : keysDown)
            engine::Input::ReleaseKey(key);
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            Step();
    }
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5)); }
    // Steps until `done` holds, at most maxFrames; true when it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            Step();
        }
        return done();
    }

    static std::string ActiveScene() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene != nullptr ? scene->name() : "";
    }
    static bool SceneLoaded(const std::string& name) {
        return engine::SceneManager::GetSceneByName(name) != nullptr;
    }

  private:
    std::unique_ptr<engine::Engine> engine_;
};

// Collects the log's lines while alive.
class LogLines {
  public:
    LogLines() {
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            (level == engine::Log::Level::Error ? errors : infos).emplace_back(line);
        });
    }
    ~LogLines() { engine::Log::SetSink({}); }
    bool HasInfo(const std::string& line) const { return Has(infos, line); }
    bool HasError(const std::string& line) const { return Has(errors, line); }

    std::vector<std::string> infos;
    std::vector<std::string> errors;

  private:
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        for (const auto& l : lines) {
            if (l == line)
                return true;
        }
        return false;
    }
};

}  // namespace gametest
