#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Everything the command line can set.
struct AppOptions {
    std::string dataDir;
    bool headless = false;
    double seconds = -1;  // < 0: run until the game quits
    std::optional<uint64_t> seed;
    std::string now;    // "YYYY-MM-DD HH:MM:SS", empty: the system clock
    std::string guide;  // "on", "off" or empty (the game's default)
    std::string sdk = "none";
    std::string screenshot;
    std::string report;  // file, "-" for stdout, empty: none
    std::string script;
    bool autoplay = false;
    std::string botProfile = "steady";  // with autoplay: "steady" or "casual"
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::string assetsDir;
    std::string lang;  // "zh", "en" or empty: the saved choice
    bool debug = false;
    std::string exportSave;  // write the progress to this file and exit
    std::string importSave;  // read the progress from this file and exit
};

// Parses argv. Exits 0 for --help/--version, 2 with one line naming the flag when it is wrong.
AppOptions ParseCommandLine(int argc, char** argv);
