/*
 * Simulates playback by arithmetic on unscaled time, with no per-frame update. Play() records a
 * voice and its start time, and IsPlaying() compares the elapsed time with the file's length when
 * asked. Ended voices stay in the map until the next successful Play() or a Stop() removes them.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

VoiceId NullAudioBackend::Play(const std::filesystem::path& file, bool loop, float volume) {
    auto known = lengths_.find(file);
    if (known == lengths_.end())
        known = lengths_.emplace(file, AudioFileInfo::Length(file)).first;
    const std::optional<double> length = known->second;
    if (!length) {
        Log::Error("cannot play " + file.string() + ": not a readable WAV or Ogg Vorbis file");
        return 0;
    }
    // Finished voices are forgotten as new ones start.
    std::erase_if(voices_, [this](const auto& entry) { return !IsPlaying(entry.first); });
    const VoiceId id = next_++;
    voices_[id] = {file, loop, volume, *length, 0, Time::unscaledTime()};
    ++started_;
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = volume;
}

double NullAudioBackend::Elapsed(const Voice& v) const {
    // Started at 10 and paused at 13, played is 3; resumed at 20, a query at 21 gives 3 + 1 = 4.
    return paused_ ? v.played : v.played + (Time::unscaledTime() - v.resumedAt);
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return false;
    return it->second.loop || Elapsed(it->second) < it->second.length;
}

void NullAudioBackend::SetPaused(bool paused) {
    // Repeating a pause would otherwise add the same stretch to played twice.
    if (paused == paused_)
        return;
    const double now = Time::unscaledTime();
    for (auto& [id, v] : voices_) {
        if (paused)
            v.played += now - v.resumedAt;
        else
            v.resumedAt = now;
    }
    paused_ = paused;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    // at() cannot throw here, since IsPlaying() is true only for a voice in the map.
    return IsPlaying(voice) ? &voices_.at(voice) : nullptr;
}

int NullAudioBackend::playingCount() const {
    int n = 0;
    for (const auto& [id, v] : voices_)
        n += IsPlaying(id) ? 1 : 0;
    return n;
}

}  // namespace engine
