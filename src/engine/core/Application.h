#pragma once

namespace engine {

// Process-level switches the front end honours.
class Application {
  public:
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ResetQuit() { quitRequested_ = false; }
    // True while the game runs on a phone; the desktop build is never one.
    static bool isMobilePlatform() { return false; }

  private:
    static inline bool quitRequested_ = false;
};

}  // namespace engine
