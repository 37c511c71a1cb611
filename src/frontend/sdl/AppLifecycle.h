#pragma once

#include <mutex>
#include <string>

union SDL_Event;

namespace frontend {

// What a phone's system tells the game on its own schedule. Going to the background (will or
// did) makes the save durable and pauses the sound before the event is let through: the system
// may stop the process at any moment after, and SDL only promises these events to an event
// filter, which can run on another thread than the game's. Coming back lets the sound play.
// While it lives it is SDL's event filter.
class AppLifecycle {
  public:
    AppLifecycle();
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    // A save failure met while going to the background, for the game's thread to report; empty
    // when none. Taking it clears it.
    std::string TakeError();

  private:
    static int Filter(void* self, SDL_Event* event);
    void EnterBackground();

    std::mutex mutex_;
    std::string error_;
};

}  // namespace frontend
