#pragma once

#include <filesystem>
#include <string>

namespace frontend {

// Finds the game's asset folder when --assets does not name one. In order: ACORN_ASSETS, the
// installed layout (share/acorn-clinic beside the binary's bin/), an assets/ folder in the
// binary's folder or one above it (a build tree), and the source tree the binary was built
// from. Only ACORN_ASSETS is taken as given; the others count when they hold Scenes/.
class AssetFolder {
  public:
    static constexpr const char* kEnvironmentVariable = "ACORN_ASSETS";
    static constexpr const char* kInstalledPath = "../share/acorn-clinic";

    struct Search {
        std::string environment;           // ACORN_ASSETS, empty when unset
        std::filesystem::path executable;  // the running binary, links resolved
        std::filesystem::path builtFrom;   // the source tree's assets/
    };

    // The folder to use; empty when none was found.
    static std::filesystem::path Find(const Search& search);
    // This process: the environment and /proc/self/exe.
    static std::filesystem::path Find(const std::filesystem::path& builtFrom);
    // A folder the game can start from.
    static bool Holds(const std::filesystem::path& folder);
};

}  // namespace frontend
