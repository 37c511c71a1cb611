// The game in a browser page: the same session as on the desktop, stepped one frame per display
// refresh by the browser, its save copied to IndexedDB by the page.
#include <SDL.h>
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "frontend/web/BrowserPage.h"

namespace {

// Where the page's data file puts the font subset to the game's texts.
constexpr const char* kFont = "/fonts/game.ttf";

struct WebRun {
    std::unique_ptr<GameSession> session;
    double reportEvery = 0;
    std::chrono::steady_clock::time_point nextReport;
    uint64_t frames = 0;
};

WebRun& Run() {
    static WebRun run;
    return run;
}

void OpenSave(const std::filesystem::path& dataDir) {
    engine::SqlitePrefsStore::Options options;
    options.persist = frontend::BrowserPage::SaveChanged;
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Use(std::make_unique<engine::SqlitePrefsStore>(
        dataDir / engine::PlayerPrefs::kFileName, options));
}

// Every `reportEvery` seconds, and once more at the end (`last`).
void PrintReport(bool last) {
    WebRun& run = Run();
    if (run.reportEvery <= 0)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now < run.nextReport && !last)
        return;
    run.nextReport = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(run.reportEvery));
    // One line, so a reader of the console takes it whole.
    std::string text = run.session->Report();
    for (char& c : text) {
        if (c == '\n')
            c = ' ';
    }
    std::printf("report: %s\n", text.c_str());
}

void Frame() {
    WebRun& run = Run();
    const bool first = run.frames++ == 0;
    if (run.session->WindowFrame()) {
        if (first)
            std::printf("first frame after %.0f ms\n", emscripten_get_now());
        PrintReport(false);
        return;
    }
    emscripten_cancel_main_loop();
    PrintReport(true);
    run.session->Finish();
    frontend::BrowserPage::Say("橡子诊所已退出。刷新页面可以再次开始。");
}

}  // namespace

int main(int argc, char** argv) {
    setenv("ACORN_FONT", kFont, 0);
    // Touches come as touches only; the synthesized mouse would tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");

    WebRun& run = Run();
    AppOptions options = ParseCommandLine(argc, argv);
    // The canvas fills the page and follows its size; the game letterboxes itself inside.
    frontend::BrowserPage::ViewSize(options.windowWidth, options.windowHeight);
    run.session = std::make_unique<GameSession>(options);
    if (auto failed = run.session->Start(OpenSave)) {
        frontend::BrowserPage::Say("橡子诊所无法开始，详情见浏览器控制台。");
        return *failed;
    }
    if (auto failed = run.session->OpenWindow()) {
        frontend::BrowserPage::Say("橡子诊所无法开始，详情见浏览器控制台。");
        return *failed;
    }
    run.reportEvery = frontend::BrowserPage::ReportInterval();
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
