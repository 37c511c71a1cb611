#pragma once

#include <filesystem>
#include <map>
#include <optional>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing, but keeps time like a real mixer: a sound plays for its file's length in
// unscaled game time (so headless runs are deterministic), a looping one until stopped, and a
// pause holds them all. Tests look at the voices.
class NullAudioBackend : public AudioBackend {
  public:
    struct Voice {
        std::filesystem::path file;
        bool loop = false;
        float volume = 1;
        double length = 0;     // seconds
        double played = 0;     // seconds played before the current stretch
        double resumedAt = 0;  // unscaled time the current stretch began
    };

    VoiceId Play(const std::filesystem::path& file, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    bool paused() const override { return paused_; }

    // A voice that is still playing, or null.
    const Voice* Find(VoiceId voice) const;
    int playingCount() const;
    int startedCount() const { return started_; }

  private:
    double Elapsed(const Voice& v) const;

    // Lengths by file, read once: a sound plays again and again, and reading it is the cost.
    std::map<std::filesystem::path, std::optional<double>> lengths_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    bool paused_ = false;
    int started_ = 0;
};

}  // namespace engine
