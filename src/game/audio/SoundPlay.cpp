#include "game/audio/SoundPlay.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/audio/MusicControl.h"

REGISTER_COMPONENT(SoundPlay) {}

// The voices are made on creation rather than on the first frame, so a sound asked for in the
// frame the pool appears is not lost.
void SoundPlay::Awake() {
    SoundSourceList.clear();
    for (int i = 0; i < kVoices; ++i) {
        auto* voice = gameObject().AddComponent<engine::AudioSource>();
        voice->volume = 0.5f;
        voice->loop = false;
        SoundSourceList.emplace_back(voice);
    }
}

engine::AudioSource* SoundPlay::playSound(const engine::AudioClip& clip, float volume) {
    engine::AudioSource* free = nullptr;
    for (const auto& ref : SoundSourceList) {
        if (ref && !ref->isPlaying()) {
            free = ref.get();
            break;
        }
    }
    if (free == nullptr || clip.empty())
        return free;
    free->clip = clip;
    free->volume = volume;
    free->loop = false;
    free->Stop();
    if (MusicControl::isSoundOn == 1)
        free->Play();
    return free;
}
