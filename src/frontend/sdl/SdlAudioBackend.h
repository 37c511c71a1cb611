#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace frontend {

// Sounds through SDL2_mixer: every clip decoded once into a chunk, every voice a mixer channel.
// At least kChannels channels (the 50-voice sound pool plus the music voice and some spare);
// more are added when all are busy. Ending it silences the mixer and leaves the device open
// until the process ends (a later Open in the same process reuses it).
class SdlAudioBackend : public engine::AudioBackend {
  public:
    static constexpr int kChannels = 64;

    // Opens the audio device; null (with the reason in `error`) when there is none.
    static std::shared_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    engine::VoiceId Play(const std::filesystem::path& file, bool loop, float volume) override;
    void Stop(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void SetPaused(bool paused) override;
    bool paused() const override { return paused_; }
    void Preload(const std::filesystem::path& file) override;

  private:
    SdlAudioBackend() = default;
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    Mix_Chunk* Chunk(const std::filesystem::path& file);
    int FreeChannel();
    int ChannelOf(engine::VoiceId voice) const;

    std::map<std::filesystem::path, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
    std::vector<engine::VoiceId> channelVoice_;  // what each channel last started
    engine::VoiceId next_ = 1;
    bool paused_ = false;
};

}  // namespace frontend
