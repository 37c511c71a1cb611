#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/AppOptions.h"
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
#include "frontend/ScriptPlayer.h"
#include "frontend/headless/HeadlessFrontend.h"
#include "frontend/sdl/FrontendError.h"
#include "frontend/sdl/OffscreenRenderer.h"
#include "frontend/sdl/SdlFrontend.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/ProgressLog.h"
#include "game/debug/RunReport.h"
#include "game/floor/FloorReport.h"
#include "game/framework/GameLaunch.h"
#include "game/framework/GameReport.h"
#include "game/platform/PlatformReport.h"
#include "game/ui/HudReport.h"
#include "game/ui/WindowReport.h"
#include "game/visitors/VisitorsReport.h"

#ifndef ACORN_VERSION
#define ACORN_VERSION "0.0.0"
#endif

namespace {

constexpr const char* kBootScene = "Boot";
// Developer switch: start in another scene (e.g. the render demo) instead of the boot scene.
constexpr const char* kStartSceneVariable = "ACORN_START_SCENE";

bool WriteReport(const AppOptions& o, const frontend::FrameStats& stats, const AutoPlayStats* bot,
                 const ProgressLog& progress) {
    nlohmann::ordered_json report;
    report["version"] = ACORN_VERSION;
    report["game_seconds"] = engine::Time::time();
    report["frames"] = engine::Time::frameCount();
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    report["scene"] = scene != nullptr ? scene->name() : "";
    report["frame_us"] = {
        {"p50", stats.Percentile(50)}, {"p99", stats.Percentile(99)}, {"max", stats.Max()}};
    GameReport::AddTo(report);
    FloorReport::AddTo(report);
    VisitorsReport::AddTo(report);
    PlatformReport::AddTo(report);
    HudReport::AddTo(report);
    WindowReport::AddTo(report);
    RunReport::AddTo(report, bot, progress);
    const std::string text = report.dump(2) + "\n";
    if (o.report == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return true;
    }
    std::ofstream out(o.report, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::fprintf(stderr, "acorn-clinic: cannot write the report to %s\n", o.report.c_str());
        return false;
    }
    return true;
}

// Closing waits for the last flush to disk; one that failed is said, and the run fails.
bool CloseSave() {
    try {
        engine::PlayerPrefs::Close();
        return true;
    } catch (const engine::PrefsError& e) {
        std::fprintf(stderr, "acorn-clinic: %s\n", e.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const AppOptions options = ParseCommandLine(argc, argv);

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "acorn-clinic: cannot create the save folder %s: %s\n",
                     options.dataDir.c_str(), ec.message().c_str());
        return 1;
    }
    if (options.assetsDir.empty()) {
        std::fprintf(stderr,
                     "acorn-clinic: no game assets in ../share/acorn-clinic beside the binary's "
                     "folder nor in an assets/ folder above it (set --assets or ACORN_ASSETS)\n");
        return 1;
    }
    if (!std::filesystem::is_directory(std::filesystem::path(options.assetsDir) / "Scenes", ec)) {
        std::fprintf(stderr, "acorn-clinic: no game assets in %s (set --assets or ACORN_ASSETS)\n",
                     options.assetsDir.c_str());
        return 1;
    }

    try {
        engine::PlayerPrefs::Open(options.dataDir);
    } catch (const engine::PrefsError& e) {
        std::fprintf(stderr, "acorn-clinic: %s\n", e.what());
        return 1;
    }

    engine::Engine engine;
    engine::Resources::SetRoot(options.assetsDir);
    if (options.seed)
        engine::Random::InitState(*options.seed);
    if (!options.now.empty()) {
        // The device clock starts where asked and runs on with game time.
        engine::Clock::StartAt(engine::DateTime::ParseIso(options.now),
                               [] { return engine::Time::time(); });
    }
    std::string startScene = kBootScene;
    if (const char* env = std::getenv(kStartSceneVariable); env != nullptr && env[0] != '\0') {
        startScene = env;
        if (!engine::SceneManager::Exists(startScene)) {
            std::fprintf(stderr, "acorn-clinic: %s=%s: no such scene (%s/Scenes/%s.json)\n",
                         kStartSceneVariable, env, options.assetsDir.c_str(), env);
            CloseSave();
            return 1;
        }
    }
    try {
        GameLaunch::Apply({options.sdk, options.guide, options.dataDir});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "acorn-clinic: %s\n", e.what());
        CloseSave();
        return 1;
    }
    // Info lines are the debug build's: the boot switches them on when its debug flag is set.
    engine::Log::SetEnabled(false);
    // A window draws every frame, and so do a script's screenshots. A plain headless run only
    // needs the last frame's draw list, for --screenshot: building one every frame would be
    // most of its time.
    const bool drawEveryFrame = !options.headless || !options.script.empty();
    if (drawEveryFrame)
        engine::RenderPass::Attach(engine);

    // A script plays timed taps and keys; its screenshots draw the last frame offscreen. Without
    // --seconds the run ends a second after the script's last command.
    std::unique_ptr<frontend::ScriptPlayer> script;
    std::unique_ptr<frontend::OffscreenRenderer> scriptShots;
    double scriptDoneAt = -1;
    if (!options.script.empty()) {
        try {
            script = std::make_unique<frontend::ScriptPlayer>(
                frontend::ScriptPlayer::Load(options.script));
        } catch (const frontend::ScriptError& e) {
            std::fprintf(stderr, "acorn-clinic: --script %s\n", e.what());
            CloseSave();
            return 2;
        }
        script->SetCapture([&scriptShots](const std::string& file) {
            if (!scriptShots) {
                scriptShots = std::make_unique<frontend::OffscreenRenderer>(
                    engine::Screen::width(), engine::Screen::height());
            }
            scriptShots->Draw(engine::DrawList::Current());
            scriptShots->SavePng(file);
        });
    }
    const auto playScript = [&] {
        if (!script)
            return;
        script->BeforeFrame(engine::Time::time());
        if (options.seconds >= 0 || !script->finished())
            return;
        if (scriptDoneAt < 0)
            scriptDoneAt = engine::Time::time();
        else if (engine::Time::time() >= scriptDoneAt + 1)
            engine::Application::Quit();
    };

    // What the run achieved, for the report; the bot, when asked for, plays through Input.
    ProgressLog progress;
    std::unique_ptr<AutoPlayer> bot;
    if (options.autoplay)
        bot = std::make_unique<AutoPlayer>(options.seed.value_or(0));
    const auto beforeFrame = [&] {
        progress.Poll();
        playScript();
        if (bot)
            bot->BeforeFrame();
    };

    frontend::HeadlessFrontend headless;
    std::unique_ptr<frontend::SdlFrontend> window;
    try {
        if (options.headless) {
            // The game lays itself out for the window it would have had.
            const auto box = engine::Letterbox::Fit(options.windowWidth, options.windowHeight);
            engine::Screen::Set(box.width, box.height);
            engine::SceneManager::LoadScene(startScene);
            headless.Run(engine, options.seconds, beforeFrame);
            if (!options.screenshot.empty()) {
                if (!drawEveryFrame)
                    engine::RenderPass::Build(engine::DrawList::Current());
                frontend::OffscreenRenderer offscreen(options.windowWidth, options.windowHeight);
                offscreen.Draw(engine::DrawList::Current());
                offscreen.SavePng(options.screenshot);
            }
        } else {
            window = std::make_unique<frontend::SdlFrontend>(
                frontend::WindowOptions{options.windowWidth, options.windowHeight,
                                        options.fullscreen, options.seconds, options.screenshot});
            engine::SceneManager::LoadScene(startScene);
            window->Run(engine, beforeFrame);
        }
    } catch (const frontend::FrontendError& e) {
        std::fprintf(stderr, "acorn-clinic: %s\n", e.what());
        CloseSave();
        return 1;
    } catch (const std::exception& e) {
        // A game failure that stops the run (a missing design table, an unreadable scene).
        std::fprintf(stderr, "acorn-clinic: %s\n", e.what());
        CloseSave();
        return 1;
    }

    int status = 0;
    const frontend::FrameStats& stats = window ? window->stats() : headless.stats();
    progress.Finish();
    if (!options.report.empty() &&
        !WriteReport(options, stats, bot ? &bot->stats() : nullptr, progress))
        status = 1;
    if (!CloseSave())
        status = 1;
    return status;
}
