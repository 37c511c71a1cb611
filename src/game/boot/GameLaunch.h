#pragma once

#include <filesystem>
#include <string>

// What the command line asks of the game before the boot scene loads.
struct GameLaunchOptions {
    std::string sdk = "none";  // "none" or "sim"
    std::string guide;         // "on", "off" or empty (the boot scene's value)
    std::filesystem::path dataDir;
    std::string lang;    // "zh", "en" or empty (the saved choice)
    bool debug = false;  // --debug: the developer panel
};

class GameLaunch {
  public:
    // Installs the publisher library and sets the boot overrides. Resources must point at the
    // assets. Throws std::runtime_error naming the file or value at fault.
    static void Apply(const GameLaunchOptions& options);
};
