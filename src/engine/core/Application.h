#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Process-level switches the front end honours.
class Application {
  public:
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ResetQuit() { quitRequested_ = false; }
    // True while the game runs on a phone; the desktop build is never one.
    static bool isMobilePlatform() { return false; }
    // The system's preferred locales, most wanted first ("en_GB", "zh_CN"); set by the front end.
    static const std::vector<std::string>& preferredLocales() { return preferredLocales_; }
    static void SetPreferredLocales(std::vector<std::string> locales) {
        preferredLocales_ = std::move(locales);
    }

  private:
    static inline bool quitRequested_ = false;
    static inline std::vector<std::string> preferredLocales_;
};

}  // namespace engine
