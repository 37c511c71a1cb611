/*
 * A test double for sound: each started file is noted by name before the call goes on to the base
 * backend, and tests then count names in that list.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"

namespace gametest {

// Remembers the file of every sound started.
class RecordingAudio : public engine::NullAudioBackend {
  public:
    engine::VoiceId Play(const std::filesystem::path& file, bool loop, float volume) override {
        // Folder and extension are dropped, so "Audio/ui_buy.ogg" is counted under "ui_buy".
        played.push_back(file.stem().string());
        return NullAudioBackend::Play(file, loop, volume);
    }
    int Count(const std::string& stem) const {
        int n = 0;
        for (const auto& s : played)
            n += s == stem ? 1 : 0;
        return n;
    }
    std::vector<std::string> played;
};

}  // namespace gametest
