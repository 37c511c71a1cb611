/*
 * Plays the lobby music and the short sounds, subject to the two static switches. Instance returns
 * the registered controller or builds one from the template, and Awake registers a controller and
 * reads the switches from the preferences. Music goes through the c_music source and sounds
 * through sPlay; when either reference is empty, the calls that need it do nothing.
 */
#include "game/audio/MusicControl.h"

#include <stdexcept>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/save/SaveReader.h"

// These strings tie the component's data to its members, so renaming a member must leave its
// string as it is.
REGISTER_COMPONENT(MusicControl) {
    type.Field("soundVolume", &MusicControl::soundVolume)
        .Field("musicVolume", &MusicControl::musicVolume)
        .Field("c_music", &MusicControl::c_music)
        .Field("sPlay", &MusicControl::sPlay)
        .Field("bg_lobby", &MusicControl::bg_lobby)
        .Field("ui_click", &MusicControl::ui_click)
        .Field("ui_clickClose", &MusicControl::ui_clickClose)
        .Field("ui_gold_add", &MusicControl::ui_gold_add)
        .Field("ui_gem_add", &MusicControl::ui_gem_add)
        .Field("ui_buy", &MusicControl::ui_buy)
        .Field("ui_publicity", &MusicControl::ui_publicity)
        .Field("sfx_daji", &MusicControl::sfx_daji);
}

namespace {
// The one shared reference to the live controller, created on first call; Instance, Awake and
// OnDestroy all go through it.
engine::Ref<MusicControl>& Live() {
    static engine::Ref<MusicControl> live;
    return live;
}
}  // namespace

MusicControl& MusicControl::Instance() {
    if (MusicControl* live = Live().get())
        return *live;
    engine::GameObject* object = engine::Instantiate(kTemplate);
    object->SetName("MusicControl");
    engine::DontDestroyOnLoad(object);
    auto* control = object->GetComponent<MusicControl>();
    if (control == nullptr)
        throw std::runtime_error(std::string(kTemplate) + ": has no MusicControl component");
    // Registered here as well as in Awake, so the next call finds this controller instead of
    // building another.
    Live() = control;
    return *control;
}

bool MusicControl::HasInstance() {
    return static_cast<bool>(Live());
}

void MusicControl::Awake() {
    Live() = this;
    isMusicOn = SaveReader::ReadInt(kMusicKey, 1);
    isSoundOn = SaveReader::ReadInt(kSoundKey, 1);
}

void MusicControl::OnDestroy() {
    // Only the registered controller clears the reference; destroying a duplicate leaves the live
    // one in place.
    if (Live().get() == this)
        Live() = nullptr;
}

const engine::AudioClip& MusicControl::Clip(SoundName name) const {
    switch (name) {
        case SoundName::ui_click:
            return ui_click;
        case SoundName::ui_clickClose:
            return ui_clickClose;
        case SoundName::ui_gold_add:
            return ui_gold_add;
        case SoundName::ui_gem_add:
            return ui_gem_add;
        case SoundName::ui_buy:
            return ui_buy;
        case SoundName::ui_publicity:
            return ui_publicity;
        case SoundName::sfx_daji:
            return sfx_daji;
    }
    // Reached only by a value outside the cases above, which falls back to the click.
    return ui_click;
}

void MusicControl::playSound(SoundName name) {
    if (isSoundOn != 1 || !sPlay)
        return;
    sPlay->playSound(Clip(name), soundVolume);
}

void MusicControl::playMusic(MusicName name) {
    if (!c_music)
        return;
    c_music->Stop();
    if (name == MusicName::bg_lobby)
        c_music->clip = bg_lobby;
    c_music->volume = musicVolume;
    c_music->loop = true;
    // With the switch off, the source is still given its clip, volume and loop but stays stopped.
    // Changing isMusicOn later starts nothing by itself.
    if (isMusicOn == 1)
        c_music->Play();
}

void MusicControl::stopMusic() {
    if (c_music)
        c_music->Stop();
}

// Stores the switches as they stand now; code that changes one must call this for the change to be
// kept.
void MusicControl::SaveSound() {
    engine::PlayerPrefs::SetInt(kSoundKey, isSoundOn);
    engine::PlayerPrefs::SetInt(kMusicKey, isMusicOn);
    engine::PlayerPrefs::Save();
}
