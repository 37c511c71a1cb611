#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A sound by resource path ("Audio/ui_click" is assets/Audio/ui_click.ogg or .wav). A plain
// value: copying it copies the path; the front end keeps the decoded sound.
class AudioClip {
  public:
    AudioClip() = default;
    explicit AudioClip(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    const std::string& name() const { return path_; }
    bool empty() const { return path_.empty(); }
    explicit operator bool() const { return !path_.empty(); }
    bool operator==(const AudioClip&) const = default;

    // The file behind the path, when there is one.
    std::optional<std::filesystem::path> file() const;
    // Seconds, read from the file's headers; 0 when unknown.
    double length() const;

  private:
    std::string path_;
};

}  // namespace engine
