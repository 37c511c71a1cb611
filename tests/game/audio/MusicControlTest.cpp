/*
 * Checks the pool of sound voices and the music control above it, reading results from a null
 * audio backend that counts what was started. The tests build their own AudioWorld first, which
 * sets up the assets, an in-memory preference store, the switches and the backend. The pool tests
 * then add a SoundPlay by hand, while the control tests go through MusicControl::Instance(), which
 * brings its own pool. The music and sound switches are statics shared by the whole process, so
 * they are set again for each world and each relaunch.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/audio/MusicControl.h"
#include "game/audio/SoundPlay.h"

namespace {

// A fresh engine over the real assets and an empty preference store, with an audio backend
// the test can look into. Relaunch() is a new run over the same store.
class TestRun {
  public:
    TestRun() { engine_ = std::make_unique<engine::Engine>(); }
    void Relaunch() {
        // The old engine goes first: assigning the new one directly would construct it while the
        // old one still existed.
        engine_.reset();
        // Statics outlive the engine, so they are put back to 1 by hand; a 0 seen after a relaunch
        // must then come from the preference store.
        MusicControl::isMusicOn = 1;
        MusicControl::isSoundOn = 1;
        engine_ = std::make_unique<engine::Engine>();
    }
    void StepSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame instead of cutting off: 0.1 seconds gives
        // 6.5, which becomes 6 frames.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
            engine::Input::BeginFrame();
            engine_->Step(1.0 / 60.0);
        }
    }

  private:
    std::unique_ptr<engine::Engine> engine_;
};

struct AudioWorld {
    AudioWorld() {
        engine::Resources::SetRoot(ACORN_ASSETS_DIR);
        engine::PlayerPrefs::UseMemory();
        // An earlier test may have left a switch at 0, which would keep sounds from starting here.
        MusicControl::isMusicOn = 1;
        MusicControl::isSoundOn = 1;
        backend = std::make_shared<engine::NullAudioBackend>();
        engine::AudioBackend::Install(backend);
    }
    ~AudioWorld() { engine::AudioBackend::Install(nullptr); }
    std::shared_ptr<engine::NullAudioBackend> backend;
    TestRun world;  // made after the store and the backend, gone before them
};

// The voices exist as soon as the component is added, so callers may use SoundSourceList without
// stepping a frame.
SoundPlay* MakePool() {
    return engine::GameObject::Create("pool")->AddComponent<SoundPlay>();
}

const engine::AudioClip kClick("Audio/ui_click");

TEST(SoundPlay, HasFiftyQuietVoices) {
    AudioWorld w;
    SoundPlay* pool = MakePool();
    ASSERT_EQ(pool->SoundSourceList.size(), 50u);
    for (const auto& voice : pool->SoundSourceList) {
        EXPECT_FLOAT_EQ(voice->volume, 0.5f);
        EXPECT_FALSE(voice->loop);
        EXPECT_TRUE(voice->clip.empty());
    }
}

TEST(SoundPlay, TheFiftyFirstSoundIsDroppedSilently) {
    AudioWorld w;
    SoundPlay* pool = MakePool();
    std::vector<engine::AudioSource*> used;
    // No time passes inside this loop, so no voice becomes free again and each call has to take
    // the next one.
    for (int i = 0; i < 50; ++i)
        used.push_back(pool->playSound(kClick, 0.8f));
    EXPECT_EQ(w.backend->playingCount(), 50);
    EXPECT_EQ(pool->playSound(kClick, 0.8f), nullptr);
    // The count stays at 50, so the refused call neither started a sound nor took over a busy
    // voice.
    EXPECT_EQ(w.backend->startedCount(), 50);
    // Each sound got its own voice, set up as asked.
    for (size_t i = 0; i < used.size(); ++i) {
        ASSERT_NE(used[i], nullptr);
        EXPECT_EQ(used[i], pool->SoundSourceList[i].get());
        EXPECT_FLOAT_EQ(used[i]->volume, 0.8f);
    }
}

TEST(SoundPlay, AVoiceIsFreeAgainOnceItsSoundEnds) {
    AudioWorld w;
    SoundPlay* pool = MakePool();
    for (int i = 0; i < 50; ++i)
        pool->playSound(kClick, 1);
    // The extra 0.1 seconds, 6 frames, carries the run past the end of the clip despite frame
    // rounding.
    w.world.StepSeconds(kClick.length() + 0.1);
    // With the voices free again the search begins at the front of the list, so the first voice is
    // returned and not a fifty-first.
    EXPECT_EQ(pool->playSound(kClick, 1), pool->SoundSourceList[0].get());
}

TEST(SoundPlay, WithSoundOffVoicesAreHandedOutButNotStarted) {
    AudioWorld w;
    SoundPlay* pool = MakePool();
    MusicControl::isSoundOn = 0;
    engine::AudioSource* voice = pool->playSound(kClick, 1);
    // Callers still get a voice with its clip set while sound is off, so they need no null check
    // for that case; null means the pool is full.
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->clip, kClick);
    EXPECT_EQ(w.backend->startedCount(), 0);
}

TEST(SoundPlay, WithoutAClipTheFreeVoiceComesBackUntouched) {
    AudioWorld w;
    SoundPlay* pool = MakePool();
    engine::AudioSource* voice = pool->playSound(engine::AudioClip(), 0.9f);
    ASSERT_EQ(voice, pool->SoundSourceList[0].get());
    // The volume is still the initial 0.5 and not the requested 0.9, so the empty clip is noticed
    // before the voice is changed.
    EXPECT_FLOAT_EQ(voice->volume, 0.5f);
    EXPECT_EQ(w.backend->startedCount(), 0);
}

TEST(MusicControl, IsMadeFromItsTemplateOnceAndKeptAcrossScenes) {
    AudioWorld w;
    // Must be stored before the first Instance() call, which reads the switches. AudioWorld left
    // the static at 1, so the 0 expected below can only come from the store, while the unsaved
    // sound switch stays 1.
    engine::PlayerPrefs::SetInt("isMusicOn", 0);
    MusicControl& control = MusicControl::Instance();
    EXPECT_EQ(control.gameObject().name(), "MusicControl");
    EXPECT_EQ(&MusicControl::Instance(), &control);
    EXPECT_EQ(MusicControl::isMusicOn, 0);
    EXPECT_EQ(MusicControl::isSoundOn, 1);
    EXPECT_FLOAT_EQ(control.musicVolume, 0.6f);
    EXPECT_EQ(control.sPlay->SoundSourceList.size(), 50u);
    EXPECT_EQ(control.Clip(SoundName::sfx_daji).path(), "Audio/sfx_daji");

    engine::SceneManager::RegisterBuilder("AudioTestScene", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("AudioTestScene");
    EXPECT_TRUE(MusicControl::HasInstance());
    EXPECT_EQ(&MusicControl::Instance(), &control);
}

TEST(MusicControl, MusicLoopsAtItsVolumeAndOnlyWhenSwitchedOn) {
    AudioWorld w;
    MusicControl& control = MusicControl::Instance();
    control.playMusic(MusicName::bg_lobby);
    ASSERT_TRUE(control.c_music->isPlaying());
    EXPECT_TRUE(control.c_music->loop);
    EXPECT_FLOAT_EQ(control.c_music->volume, 0.6f);
    EXPECT_EQ(control.c_music->clip.path(), "Audio/bg_lobby");

    // Stopped first, so that silence after the next playMusic call shows that the switch prevented
    // a start.
    control.stopMusic();
    EXPECT_FALSE(control.c_music->isPlaying());
    MusicControl::isMusicOn = 0;
    control.playMusic(MusicName::bg_lobby);
    EXPECT_FALSE(control.c_music->isPlaying());
    // Switched on again (the settings screen), the music starts from its beginning.
    MusicControl::isMusicOn = 1;
    control.playMusic(MusicName::bg_lobby);
    EXPECT_TRUE(control.c_music->isPlaying());
}

TEST(MusicControl, SoundsFollowTheSoundSwitch) {
    AudioWorld w;
    MusicControl& control = MusicControl::Instance();
    control.playSound(SoundName::ui_click);
    EXPECT_EQ(w.backend->startedCount(), 1);
    MusicControl::isSoundOn = 0;
    control.playSound(SoundName::ui_click);
    EXPECT_EQ(w.backend->startedCount(), 1);
}

TEST(MusicControl, SaveSoundWritesBothSwitches) {
    AudioWorld w;
    // Made before the switches are changed, because creating the control loads stored values over
    // the statics.
    MusicControl::Instance();
    MusicControl::isSoundOn = 0;
    MusicControl::isMusicOn = 1;
    MusicControl::SaveSound();
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isSoundOn", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isMusicOn", -1), 1);

    // Relaunch sets both statics to 1, so the sound switch reading 0 afterwards proves that it was
    // loaded.
    w.world.Relaunch();
    MusicControl::Instance();
    EXPECT_EQ(MusicControl::isSoundOn, 0);
    EXPECT_EQ(MusicControl::isMusicOn, 1);
}

}  // namespace
