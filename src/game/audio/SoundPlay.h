#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A fixed pool of voices for short sounds: a sound takes the first voice that is not playing,
// and is dropped when all of them are busy.
class SoundPlay : public engine::Component {
  public:
    static constexpr int kVoices = 50;

    std::vector<engine::Ref<engine::AudioSource>> SoundSourceList;

    // The voice used, or null when every voice is busy. Without a clip the free voice is
    // returned untouched. With sound off the voice is set up but not started.
    engine::AudioSource* playSound(const engine::AudioClip& clip, float volume);

    void Awake() override;
};
