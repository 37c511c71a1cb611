#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip at a time on the installed AudioBackend. Fields take effect at Play; volume
// and mute also follow while playing. Disabling or destroying the source stops its sound.
class AudioSource : public Component {
  public:
    AudioClip clip;
    bool loop = false;
    float volume = 1;  // 0..1
    bool mute = false;
    bool playOnAwake = false;  // plays when enabled, if it has a clip

    AudioSource() { SetLateUpdateWanted(false); }  // until a sound plays

    // Restarts the clip from its beginning; without a clip, only stops.
    void Play();
    void Stop();
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    float EffectiveVolume() const;

    VoiceId voice_ = 0;
    float appliedVolume_ = 0;
};

}  // namespace engine
