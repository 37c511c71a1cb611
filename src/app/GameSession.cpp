#include "app/GameSession.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderPass.h"
#include "engine/skeletal/SkeletonCache.h"
#include "frontend/ScriptPlayer.h"
#include "frontend/headless/HeadlessFrontend.h"
#include "frontend/sdl/FrontendError.h"
#include "frontend/sdl/OffscreenRenderer.h"
#include "frontend/sdl/SdlFrontend.h"
#include "game/audio/MusicControl.h"
#include "game/boot/GameLaunch.h"
#include "game/config/DataManager.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/ProgressLog.h"
#include "game/debug/RunReport.h"
#include "game/framework/LanguageMananger.h"
#include "game/run/RunState.h"
#include "game/save/SaveFile.h"

#ifndef ACORN_VERSION
#define ACORN_VERSION "0.0.0"
#endif

namespace {
constexpr const char* kBootScene = "Boot";
// Developer switch: start in another scene (e.g. the render demo) instead of the boot scene.
constexpr const char* kStartSceneVariable = "ACORN_START_SCENE";
}  // namespace

struct GameSession::State {
    engine::Engine engine;
    std::string startScene = kBootScene;
    bool drawEveryFrame = false;
    // A script plays timed taps and keys; its screenshots draw the last frame offscreen.
    std::unique_ptr<frontend::ScriptPlayer> script;
    std::unique_ptr<frontend::OffscreenRenderer> scriptShots;
    double scriptDoneAt = -1;
    // What the run achieved, for the report; the bot, when asked for, plays through Input.
    ProgressLog progress;
    std::unique_ptr<AutoPlayer> bot;
    frontend::HeadlessFrontend headless;
    std::unique_ptr<frontend::SdlFrontend> window;
    bool finished = false;
    bool skeletonsPrefetched = false;
};

GameSession::GameSession(AppOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() = default;

int GameSession::Fail(const std::string& line) {
    std::fprintf(stderr, "acorn-clinic: %s\n", line.c_str());
    return 1;
}

// Closing waits for the last flush to disk; one that failed is said, and the run fails.
bool GameSession::CloseSave() {
    try {
        engine::PlayerPrefs::Close();
        return true;
    } catch (const engine::PrefsError& e) {
        Fail(e.what());
        return false;
    }
}

std::optional<int> GameSession::Start(const SaveOpener& openSave) {
    const AppOptions& o = options_;
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec)
        return Fail("cannot create the save folder " + o.dataDir + ": " + ec.message());
    if (o.assetsDir.empty()) {
        return Fail(
            "no game assets in ../share/acorn-clinic beside the binary's folder nor in an assets/ "
            "folder above it (set --assets or ACORN_ASSETS)");
    }
    if (!std::filesystem::is_directory(std::filesystem::path(o.assetsDir) / "Scenes", ec)) {
        return Fail("no game assets in " + o.assetsDir + " (set --assets or ACORN_ASSETS)");
    }
    try {
        if (openSave)
            openSave(o.dataDir);
        else
            engine::PlayerPrefs::Open(o.dataDir);
    } catch (const engine::PrefsError& e) {
        return Fail(e.what());
    }

    if (!o.exportSave.empty() || !o.importSave.empty()) {
        // The whole progress to or from one file; a refused file leaves the save as it was.
        try {
            if (!o.exportSave.empty())
                SaveFile::ExportTo(o.exportSave);
            else
                SaveFile::ImportFrom(o.importSave);
        } catch (const std::exception& e) {
            Fail(e.what());
            CloseSave();
            return 1;
        }
        return CloseSave() ? 0 : 1;
    }

    state_ = std::make_unique<State>();
    State& s = *state_;
    engine::Resources::SetRoot(o.assetsDir);
    if (o.seed)
        engine::Random::InitState(*o.seed);
    if (!o.now.empty()) {
        // The device clock starts where asked and runs on with game time.
        engine::Clock::StartAt(engine::DateTime::ParseIso(o.now),
                               [] { return engine::Time::time(); });
    }
    if (const char* env = std::getenv(kStartSceneVariable); env != nullptr && env[0] != '\0') {
        s.startScene = env;
        if (!engine::SceneManager::Exists(s.startScene)) {
            CloseSave();
            return Fail(std::string(kStartSceneVariable) + "=" + env + ": no such scene (" +
                        o.assetsDir + "/Scenes/" + env + ".json)");
        }
    }
    try {
        GameLaunch::Apply({o.sdk, o.guide, o.dataDir, o.lang, o.debug});
    } catch (const std::exception& e) {
        CloseSave();
        return Fail(e.what());
    }
    // Info lines are the debug build's: the boot switches them on when its debug flag is set.
    engine::Log::SetEnabled(false);
    // A window draws every frame, and so do a script's screenshots. A plain headless run only
    // needs the last frame's draw list, for --screenshot: building one every frame would be
    // most of its time.
    s.drawEveryFrame = !o.headless || !o.script.empty();
    if (s.drawEveryFrame)
        engine::RenderPass::Attach(s.engine);

    // Without --seconds a scripted run ends a second after the script's last command.
    if (!o.script.empty()) {
        try {
            s.script =
                std::make_unique<frontend::ScriptPlayer>(frontend::ScriptPlayer::Load(o.script));
        } catch (const frontend::ScriptError& e) {
            CloseSave();
            Fail(std::string("--script ") + e.what());
            return 2;
        }
        s.script->SetCapture([&s](const std::string& file) {
            if (!s.scriptShots) {
                s.scriptShots = std::make_unique<frontend::OffscreenRenderer>(
                    engine::Screen::width(), engine::Screen::height());
            }
            s.scriptShots->Draw(engine::DrawList::Current());
            s.scriptShots->SavePng(file);
        });
    }
    if (o.autoplay)
        s.bot = std::make_unique<AutoPlayer>(
            o.seed.value_or(0), BotProfileNamed(o.botProfile).value_or(BotProfile::steady));
    return std::nullopt;
}

void GameSession::PlayScript() {
    State& s = *state_;
    if (!s.script)
        return;
    s.script->BeforeFrame(engine::Time::time());
    if (options_.seconds >= 0 || !s.script->finished())
        return;
    if (s.scriptDoneAt < 0)
        s.scriptDoneAt = engine::Time::time();
    else if (engine::Time::time() >= s.scriptDoneAt + 1)
        engine::Application::Quit();
}

void GameSession::BeforeFrame() {
#ifndef __EMSCRIPTEN__  // a page has no threads
    // Once the first frame is out: the figures of the hospital need them a few frames on.
    if (!state_->skeletonsPrefetched && engine::Time::frameCount() >= 1) {
        state_->skeletonsPrefetched = true;
        engine::SkeletonCache::Prefetch("Skeletons");
    }
#endif
    state_->progress.Poll();
    PlayScript();
    if (state_->bot) {
        state_->bot->BeforeFrame();
        state_->progress.SetAwaySeconds(state_->bot->awaySeconds());
    }
}

std::optional<int> GameSession::RunToEnd() {
    State& s = *state_;
    const AppOptions& o = options_;
    const auto beforeFrame = [this] { BeforeFrame(); };
    try {
        if (o.headless) {
            // The game lays itself out for the window it would have had.
            const auto box = engine::Letterbox::Fit(o.windowWidth, o.windowHeight);
            engine::Screen::Set(box.width, box.height);
            engine::SceneManager::LoadScene(s.startScene);
            s.headless.Run(s.engine, o.seconds, beforeFrame);
            if (!o.screenshot.empty()) {
                if (!s.drawEveryFrame)
                    engine::RenderPass::Build(engine::DrawList::Current());
                frontend::OffscreenRenderer offscreen(o.windowWidth, o.windowHeight);
                offscreen.Draw(engine::DrawList::Current());
                offscreen.SavePng(o.screenshot);
            }
        } else {
            if (auto failed = OpenWindow())
                return failed;
            s.window->Run(s.engine, beforeFrame);
        }
    } catch (const std::exception& e) {
        // A front end that cannot show the game, or a game failure that stops the run (a
        // missing design table, an unreadable scene).
        CloseSave();
        return Fail(e.what());
    }
    return std::nullopt;
}

std::optional<int> GameSession::OpenWindow() {
    State& s = *state_;
    const AppOptions& o = options_;
    try {
        s.window = std::make_unique<frontend::SdlFrontend>(frontend::WindowOptions{
            o.windowWidth, o.windowHeight, o.fullscreen, o.seconds, o.screenshot});
        engine::SceneManager::LoadScene(s.startScene);
    } catch (const std::exception& e) {
        CloseSave();
        return Fail(e.what());
    }
    return std::nullopt;
}

bool GameSession::WindowFrame() {
    if (state_->finished)
        return false;
    try {
        if (state_->window->Frame(state_->engine, [this] { BeforeFrame(); }))
            return true;
    } catch (const std::exception& e) {
        status_ = Fail(e.what());
    }
    state_->finished = true;
    return false;
}

std::string GameSession::Report() const {
    const State& s = *state_;
    const frontend::FrameStats& stats = s.window ? s.window->stats() : s.headless.stats();
    nlohmann::ordered_json report;
    report["version"] = ACORN_VERSION;
    report["game_seconds"] = engine::Time::time();
    report["frames"] = engine::Time::frameCount();
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    report["scene"] = scene != nullptr ? scene->name() : "";
    report["frame_us"] = {
        {"p50", stats.Percentile(50)}, {"p99", stats.Percentile(99)}, {"max", stats.Max()}};
    RunReport::AddTo(report, RunState::Instance(), s.bot ? &s.bot->stats() : nullptr, s.progress);
    report["settings"] = {{"music", MusicControl::isMusicOn == 1},
                          {"sound", MusicControl::isSoundOn == 1},
                          {"language", std::string(LanguageCode(LanguageMananger::gameLanguage))}};
    report["debug"] = {{"enabled", DataManager::GameSettings().isDebug}};
    return report.dump(2) + "\n";
}

int GameSession::Finish() {
    State& s = *state_;
    s.progress.Finish();
    if (!options_.report.empty()) {
        const std::string text = Report();
        if (options_.report == "-") {
            std::fwrite(text.data(), 1, text.size(), stdout);
        } else {
            std::ofstream out(options_.report, std::ios::binary | std::ios::trunc);
            out << text;
            if (!out)
                status_ = Fail("cannot write the report to " + options_.report);
        }
    }
    if (!CloseSave())
        status_ = 1;
    return status_;
}
