#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

// A playing sound; 0 is none. Ids are never reused, so a stale id simply reads as stopped.
using VoiceId = uint64_t;

// What plays sounds: the SDL mixer in a window, the null backend headless and in tests.
// AudioSource reaches the installed one through Current().
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts `file` on a free voice at `volume` (0..1); returns 0 when it cannot play (the
    // reason is logged with the file).
    virtual VoiceId Play(const std::filesystem::path& file, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // True from Play until the sound ends or is stopped; a paused sound is still playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Holds every sound where it is (the window lost focus) or lets them go on.
    virtual void SetPaused(bool paused) = 0;
    virtual bool paused() const = 0;
    // Decodes ahead of time (background scene loads).
    virtual void Preload(const std::filesystem::path& file) { (void)file; }

    // The installed backend; a null backend until one is installed.
    static AudioBackend& Current();
    // Null installs a fresh null backend.
    static void Install(std::shared_ptr<AudioBackend> backend);
};

}  // namespace engine
