/*
 * Turns a clip's resource path into a playable file and its duration, resolving the path again on
 * each call.
 */
#include "engine/audio/AudioClip.h"

#include <map>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioFileInfo.h"

namespace engine {

std::optional<std::filesystem::path> AudioClip::file() const {
    auto resolved = Resources::Resolve(path_);
    if (!resolved || (resolved->extension() != ".ogg" && resolved->extension() != ".wav"))
        return std::nullopt;
    return resolved;
}

double AudioClip::length() const {
    // Shared by all clips; an unreadable file is stored as 0, so it is not read again either.
    static std::map<std::filesystem::path, double> lengths;
    const auto f = file();
    if (!f)
        return 0;
    if (auto it = lengths.find(*f); it != lengths.end())
        return it->second;
    const double seconds = AudioFileInfo::Length(*f).value_or(0);
    lengths.emplace(*f, seconds);
    return seconds;
}

}  // namespace engine
