#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Facts about a sound file read from its headers, without decoding it: enough for the null
// backend to know when a sound ends.
class AudioFileInfo {
  public:
    // Seconds of sound in a WAV (PCM) or Ogg Vorbis file; nullopt when the file is neither or
    // is damaged.
    static std::optional<double> Length(const std::filesystem::path& file);
    static std::optional<double> WavLength(std::string_view bytes);
    static std::optional<double> OggLength(std::string_view bytes);
};

}  // namespace engine
