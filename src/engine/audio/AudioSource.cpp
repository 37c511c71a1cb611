/*
 * Drives one backend voice from the component's fields. Play() resolves the clip, records the
 * voice id and turns on LateUpdate(), which then forwards volume changes until the sound ends or
 * Stop() clears the id.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClipCodec.h"
#include "engine/core/Log.h"

namespace engine {

REGISTER_COMPONENT(AudioSource) {
    type.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

float AudioSource::EffectiveVolume() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    // Without this the old voice would play on with nothing left holding its id.
    Stop();
    if (clip.empty())
        return;
    const auto file = clip.file();
    if (!file) {
        Log::Error("AudioSource on '" + name() + "': no sound at '" + clip.path() + "'");
        return;
    }
    appliedVolume_ = EffectiveVolume();
    voice_ = AudioBackend::Current().Play(*file, loop, appliedVolume_);
    // A backend that cannot play returns 0, which leaves per-frame updates off.
    SetLateUpdateWanted(voice_ != 0);
}

void AudioSource::Stop() {
    if (voice_ != 0)
        AudioBackend::Current().Stop(voice_);
    voice_ = 0;
    SetLateUpdateWanted(false);
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && AudioBackend::Current().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty())
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::LateUpdate() {
    if (voice_ == 0)
        return;
    // A sound that has ended needs no more volume.
    if (!loop && !AudioBackend::Current().IsPlaying(voice_)) {
        // voice_ keeps the ended id; ids are never reused, so isPlaying() still reads false.
        SetLateUpdateWanted(false);
        return;
    }
    const float v = EffectiveVolume();
    // Compares with the last value sent, so an unchanged volume costs no backend call.
    if (v != appliedVolume_) {
        appliedVolume_ = v;
        AudioBackend::Current().SetVolume(voice_, v);
    }
}

}  // namespace engine
