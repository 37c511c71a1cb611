#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/audio/MusicName.h"
#include "game/audio/SoundName.h"
#include "game/audio/SoundPlay.h"

// The background music and the short sounds, with the player's two switches. One for the
// whole run, made from the template "Prefabs/MusicControl" on first use and kept across scenes.
class MusicControl : public engine::Component {
  public:
    static constexpr const char* kTemplate = "Prefabs/MusicControl";
    static constexpr const char* kMusicKey = "isMusicOn";
    static constexpr const char* kSoundKey = "isSoundOn";

    // 1 = on; read from the preferences when the controller is made.
    static inline int isMusicOn = 1;
    static inline int isSoundOn = 1;

    float soundVolume = 1;
    float musicVolume = 0.6f;
    engine::Ref<engine::AudioSource> c_music;
    engine::Ref<SoundPlay> sPlay;
    engine::AudioClip bg_lobby;
    engine::AudioClip ui_click;
    engine::AudioClip ui_clickClose;
    engine::AudioClip ui_gold_add;
    engine::AudioClip ui_gem_add;
    engine::AudioClip ui_buy;
    engine::AudioClip ui_publicity;
    engine::AudioClip sfx_daji;

    // The live controller, made from the template when there is none.
    static MusicControl& Instance();
    static bool HasInstance();

    void playSound(SoundName name);
    void playMusic(MusicName name);
    void stopMusic();
    // Writes both switches and flushes the store.
    static void SaveSound();

    const engine::AudioClip& Clip(SoundName name) const;

    void Awake() override;
    void OnDestroy() override;
};
