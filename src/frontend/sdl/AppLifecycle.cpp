/*
 * Handles the system's background, foreground and termination events inside SDL's event filter,
 * before they are queued. A save failure there is stored in error_ under the mutex, as the filter
 * may run on another thread, and waits until TakeError collects it.
 */
#include "frontend/sdl/AppLifecycle.h"

#include <SDL.h>

#include <exception>

#include "engine/audio/AudioBackend.h"
#include "engine/prefs/PlayerPrefs.h"

namespace frontend {

AppLifecycle::AppLifecycle() {
    // SDL keeps this raw pointer, so the object must stay at its address until the destructor
    // removes the filter.
    SDL_SetEventFilter(&AppLifecycle::Filter, this);
}

AppLifecycle::~AppLifecycle() {
    SDL_SetEventFilter(nullptr, nullptr);
}

std::string AppLifecycle::TakeError() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The swap empties error_, so a failure is handed out once.
    std::string error;
    error.swap(error_);
    return error;
}

int AppLifecycle::Filter(void* self, SDL_Event* event) {
    switch (event->type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_TERMINATING:
            static_cast<AppLifecycle*>(self)->EnterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine::AudioBackend::Current().SetPaused(false);
            break;
        default:
            break;
    }
    // Nonzero lets the event into the queue; zero would drop it.
    return 1;
}

void AppLifecycle::EnterBackground() {
    engine::AudioBackend::Current().SetPaused(true);
    try {
        if (engine::PlayerPrefs::IsOpen()) {
            engine::PlayerPrefs::SaveNow();
            // Once the filter returns the process may be stopped, so the flush has to finish here.
            engine::PlayerPrefs::WaitForFlush();
        }
    } catch (const std::exception& e) {
        // No exception may cross SDL; the game's thread reports it.
        const std::lock_guard<std::mutex> lock(mutex_);
        // The first failure is kept until taken; later ones do not overwrite it.
        if (error_.empty())
            error_ = e.what();
    }
}

}  // namespace frontend
