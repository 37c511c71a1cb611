#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// A preference store that cannot be opened or written (not a store, damaged, locked by another
// running copy, disk errors). The message names the file.
class PrefsError : public std::runtime_error {
  public:
    explicit PrefsError(const std::string& message) : std::runtime_error(message) {}
    // "preference store "<file>": <what>", the shape of every store failure.
    PrefsError(const std::filesystem::path& file, const std::string& what)
        : std::runtime_error("preference store \"" + file.string() + "\": " + what) {}
};

}  // namespace engine
