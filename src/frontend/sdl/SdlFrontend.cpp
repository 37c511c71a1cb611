#include "frontend/sdl/SdlFrontend.h"

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsError.h"
#include "engine/render/DrawList.h"
#include "frontend/sdl/AppLifecycle.h"
#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/FrameLimiter.h"
#include "frontend/sdl/FrontendError.h"
#include "frontend/sdl/ImageLibrary.h"
#include "frontend/sdl/MixerLibrary.h"
#include "frontend/sdl/Screenshot.h"
#include "frontend/sdl/SdlAudioBackend.h"
#include "frontend/sdl/TextLibrary.h"

namespace frontend {

namespace {

// X11, D-Bus, ALSA and GL drivers keep allocations for the life of the process and SDL unloads
// some of those libraries at exit, so the leak checker of sanitizer builds would blame us.
// Calls into them are not checked; everything of ours still is.
#if defined(__SANITIZE_ADDRESS__)
struct ThirdPartyAllocations {
    ThirdPartyAllocations() { __lsan_disable(); }
    ~ThirdPartyAllocations() { __lsan_enable(); }
    ThirdPartyAllocations(const ThirdPartyAllocations&) = delete;
    ThirdPartyAllocations& operator=(const ThirdPartyAllocations&) = delete;
};
#else
struct ThirdPartyAllocations {
    ThirdPartyAllocations() {}  // user-provided: no unused-variable warning for the guards
};
#endif

bool PollEvent(SDL_Event& event) {
    const ThirdPartyAllocations unchecked;
    return SDL_PollEvent(&event) != 0;
}

constexpr const char* kTitle = "橡子诊所";
constexpr const char* kIcon = "Icon/acorn-clinic.svg";
constexpr float kIconScale = 0.25f;  // 64 pixels of the 256 the icon is drawn at

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    return key.keysym.scancode == SDL_SCANCODE_F11 ||
           ((key.keysym.scancode == SDL_SCANCODE_RETURN ||
             key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
            (key.keysym.mod & KMOD_ALT) != 0);
}
#ifdef __EMSCRIPTEN__
constexpr std::launch kBeside = std::launch::deferred;  // a page has no threads
#else
constexpr std::launch kBeside = std::launch::async;
#endif

// A long stall (a dragged window, a debugger) must not become one giant game step.
constexpr double kMaxFrameSeconds = 0.25;
}  // namespace

SdlFrontend::SdlFrontend(const WindowOptions& options) : options_(options) {
    // The libraries of pictures, fonts, texts and sound are opened, and the font looked up
    // (fontconfig reads its whole configuration), beside the making of the window and its
    // renderer, which take far longer. A library that cannot be opened is said where it is used.
    std::future<FontFile> font = std::async(kBeside, [] {
        const ThirdPartyAllocations unchecked;
        std::string unused;
        ImageLibrary::Get(unused);
        FontFile found = FontLocator::Find();
        TextLibrary::Get(unused);
        MixerLibrary::Get(unused);
        return found;
    });
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // One pointer per finger: the input drops what SDL would make up from the other kind.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    try {
        OpenWindow();
    } catch (const FrontendError&) {
        // A missing font is said first: without it nothing readable could be shown anyway.
        font.get();
        throw;
    }
    lifecycle_ = std::make_unique<AppLifecycle>();
    drawer_ = std::make_unique<DrawListRenderer>(renderer_.get(), font.get());
    std::string why;
    {
        const ThirdPartyAllocations unchecked;
        audio_ = SdlAudioBackend::Open(why);
    }
    if (audio_)
        engine::AudioBackend::Install(audio_);
    else
        engine::Log::Error("no sound: " + why);
    UpdateLayout();
}

void SdlFrontend::OpenWindow() {
    const ThirdPartyAllocations unchecked;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw FrontendError(std::string("cannot open a window (") + SDL_GetError() +
                            "); run with --headless where there is no display");
    }
    // A first launch picks the game's language from these.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::vector<std::string> names;
        for (const SDL_Locale* l = locales; l->language != nullptr; ++l)
            names.push_back(std::string(l->language) +
                            (l->country ? std::string("_") + l->country : ""));
        SDL_free(locales);
        engine::Application::SetPreferredLocales(std::move(names));
    }
    // Text input (and the on-screen keyboard) runs only while a text field has the focus.
    SDL_StopTextInput();
    // Full screen from the start: the window is made as large as the display, where it is, so
    // it covers it even when no window manager is there to grow it.
    SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height};
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) {
        SDL_GetDisplayBounds(0, &place);
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_.reset(SDL_CreateWindow(kTitle, place.x, place.y, place.w, place.h, flags));
    if (!window_)
        throw FrontendError(std::string("cannot open a window: ") + SDL_GetError());
    OpenRenderer();
    // After the renderer: by then the picture library is open beside it.
    SetIcon();
}

void SdlFrontend::OpenRenderer() {
    // Vsync where the driver offers it; the frame limiter still holds the game's frame rate. A
    // display without a refresh rate (offscreen, virtual) has nothing to sync to: asking there
    // only adds the driver's swap throttling to every present and to the exit.
    SDL_DisplayMode mode{};
    const bool refreshes = SDL_GetDesktopDisplayMode(
                               std::max(0, SDL_GetWindowDisplayIndex(window_.get())), &mode) == 0 &&
                           mode.refresh_rate > 0;
    const Uint32 tries[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                            SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE};
    for (const Uint32 flags : tries) {
        if ((flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !refreshes)
            continue;
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
        if (renderer_)
            break;
    }
    if (!renderer_)
        throw FrontendError(std::string("cannot draw into the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    vsync_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
             (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

bool SdlFrontend::PresentPaces(int fps) const {
    // A display much faster than the game's rate would run it too fast: the timer holds it then.
    return vsync_ && refreshHz_ * 100 >= fps * 95 && refreshHz_ * 4 <= fps * 5;
}

void SdlFrontend::SetIcon() {
    const auto file = engine::Resources::root() / kIcon;
    try {
        const SurfaceHandle icon = TextureCache::Rasterise(file, kIconScale);
        SDL_SetWindowIcon(window_.get(), icon.get());
    } catch (const FrontendError& e) {
        engine::Log::Error(std::string("no window icon: ") + e.what());
    }
}

void SdlFrontend::SetFullscreen(bool on) {
    const ThirdPartyAllocations unchecked;
    SDL_Window* window = window_.get();
    if (!on) {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, options_.width, options_.height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    // Without a window manager nothing grows the window to the display: it is moved and sized
    // first, while SDL still may, then marked full screen for the window managers that are there.
    // Leaving full screen started at the display's size goes back to the asked window size.
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) == 0) {
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

SdlFrontend::~SdlFrontend() {
    lifecycle_.reset();
    if (audio_) {
        engine::AudioBackend::Install(nullptr);
        audio_.reset();
    }
    drawer_.reset();
    renderer_.reset();
    window_.reset();
    // Not SDL_Quit: that would close the sound device, which the end of the process does
    // without the wait (see SdlAudioBackend).
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlFrontend::UpdateLayout() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    outputWidth_ = pw;
    outputHeight_ = ph;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    const engine::Letterbox box = engine::Letterbox::Fit(pw, ph);
    float dpi = 160;
    SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_.get()), &dpi, nullptr, nullptr);
    engine::Screen::Set(box.width, box.height, dpi > 0 ? dpi : 160);
    SDL_DisplayMode mode{};
    refreshHz_ = SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 ? mode.refresh_rate : 0;
    drawer_->SetViewport(box);
    input_.SetMapping(
        box, {static_cast<float>(pw), static_cast<float>(ph)},
        {ww > 0 ? static_cast<float>(pw) / ww : 1.0f, wh > 0 ? static_cast<float>(ph) / wh : 1.0f});
}

void SdlFrontend::FollowOutputSize() {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    if (pw != outputWidth_ || ph != outputHeight_)
        UpdateLayout();
}

bool SdlFrontend::HandleFrontendEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!IsFullscreenKey(e.key))
                return false;
            if (e.type == SDL_KEYDOWN && e.key.repeat == 0)
                SetFullscreen((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) == 0);
            return true;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            drawer_->DropTextures();
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            engine::Screen::SetFocused(true);
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            engine::Screen::SetFocused(false);
            return true;
        default:
            return false;
    }
}

void SdlFrontend::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateLayout();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:  // also a browser tab put in the background
            engine::Screen::SetFocused(false);
            engine::AudioBackend::Current().SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            engine::Screen::SetFocused(true);
            engine::AudioBackend::Current().SetPaused(false);
            break;
        default:
            break;
    }
}

bool SdlFrontend::Finished() const {
    return engine::Application::quitRequested() ||
           (options_.seconds >= 0 && engine::Time::time() >= options_.seconds - 1e-9);
}

bool SdlFrontend::Frame(engine::Engine& engine, const std::function<void()>& beforeFrame) {
    using Clock = std::chrono::steady_clock;
    if (Finished())
        return false;
    const auto now = Clock::now();
    double delta = 1.0 / std::max(1, engine::Time::targetFrameRate());
    if (frames_ > 0)
        delta = std::min(kMaxFrameSeconds, std::chrono::duration<double>(now - last_).count());
    last_ = now;
    ++frames_;

    input_.BeginFrame();
    SDL_Event event;
    while (PollEvent(event)) {
        if (!HandleFrontendEvent(event))
            input_.Handle(event);
    }
    input_.EndFrame();
    if (std::string failure = lifecycle_->TakeError(); !failure.empty())
        throw engine::PrefsError(failure);
    FollowOutputSize();
    if (beforeFrame)
        beforeFrame();

    const auto start = Clock::now();
    engine.Step(delta);
    if (engine::Input::textInputActive() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (engine::Input::textInputActive())
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    stats_.Add(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    drawer_->Draw(engine::DrawList::Current());
    {
        const ThirdPartyAllocations unchecked;  // the display's libraries allocate here too
        SDL_RenderPresent(renderer_.get());
    }
    return true;
}

void SdlFrontend::Run(engine::Engine& engine, const std::function<void()>& beforeFrame) {
    FrameLimiter limiter;
    // No wait after the last frame: the run is over.
    while (Frame(engine, beforeFrame) && !Finished()) {
        const bool focused = engine::Screen::focused();
        const int fps = focused ? engine::Time::targetFrameRate() : kUnfocusedFps;
        limiter.Wait(fps, focused && PresentPaces(fps));
    }
    if (!options_.screenshot.empty()) {
        // The back buffer is undefined after a present: draw the last frame again to read it.
        drawer_->Draw(engine::DrawList::Current());
        Screenshot::Save(renderer_.get(), options_.screenshot);
        SDL_RenderPresent(renderer_.get());
    }
}

}  // namespace frontend
