#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "frontend/FrameStats.h"
#include "frontend/sdl/DrawListRenderer.h"
#include "frontend/sdl/SdlHandles.h"
#include "frontend/sdl/SdlInput.h"
#include "frontend/sdl/WindowOptions.h"

namespace engine {
class Engine;
}

namespace frontend {

class AppLifecycle;
class SdlAudioBackend;

// The game in a window: "橡子诊所" with the game's icon, resizable and high-DPI aware, the 9:16
// game area letterboxed inside it; F11 or Alt+Enter toggles desktop full screen. Each frame:
// events into Input, one engine step of the real frame time, the draw list drawn at the
// renderer's real output size, presented (in step with the display where the driver offers
// vsync at about the game's rate), else a timer sleep that holds Time::targetFrameRate (10 fps
// and sound paused while the window is hidden, has no focus or the app is in the background).
// Lost textures (a reset render device) are made again.
class SdlFrontend {
  public:
    static constexpr int kUnfocusedFps = 10;

    // Opens the window, the renderer, the font and the sound; throws FrontendError saying what
    // is missing. A missing audio device only means silence.
    explicit SdlFrontend(const WindowOptions& options);
    ~SdlFrontend();
    SdlFrontend(const SdlFrontend&) = delete;
    SdlFrontend& operator=(const SdlFrontend&) = delete;

    // Runs until the game quits, the window closes or `seconds` of game time have passed;
    // then writes the screenshot (throws FrontendError when it cannot).
    void Run(engine::Engine& engine, const std::function<void()>& beforeFrame);
    // One frame of Run, without the wait (a browser calls it once per display refresh); false,
    // having done nothing, once the game quits or its time is up.
    bool Frame(engine::Engine& engine, const std::function<void()>& beforeFrame);
    const FrameStats& stats() const { return stats_; }

  private:
    void OpenWindow();
    void OpenRenderer();
    // Presenting waits for a display refresh of about `fps`.
    bool PresentPaces(int fps) const;
    // The game has quit or its time is up.
    bool Finished() const;
    void SetIcon();
    // Full screen covers the display even with no window manager to grow the window.
    void SetFullscreen(bool on);
    void UpdateLayout();
    // Output size changes without a window event (no window manager): lays out again.
    void FollowOutputSize();
    // F11 / Alt+Enter, the render resets and the window's own events; false for the rest.
    bool HandleFrontendEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);

    WindowOptions options_;
    WindowHandle window_;
    RendererHandle renderer_;
    std::unique_ptr<DrawListRenderer> drawer_;
    std::shared_ptr<SdlAudioBackend> audio_;
    SdlInput input_;
    std::unique_ptr<AppLifecycle> lifecycle_;
    FrameStats stats_;
    bool vsync_ = false;
    int refreshHz_ = 0;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    std::chrono::steady_clock::time_point last_;
    uint64_t frames_ = 0;
};

}  // namespace frontend
