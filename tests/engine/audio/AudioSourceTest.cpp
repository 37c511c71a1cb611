/*
 * Checks how long sounds play and which settings they follow, by stepping an engine by hand and
 * looking at the voices of a NullAudioBackend. The fixture installs that backend, writes small WAV
 * files into a scratch asset folder and hands out sources on new objects. Stepping the engine
 * moves the sounds on, so a test decides exactly how much of a clip has passed. The last test
 * needs no engine and reads lengths straight from audio data.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "../core/CoreTestSupport.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// A mono 16-bit PCM WAV of `seconds` at 8000 Hz.
std::string Wav(double seconds) {
    const uint32_t rate = 8000;
    // Two bytes a sample: 0.5 s gives 4000 samples and 8000 bytes. The cast drops any part of a
    // sample.
    const uint32_t data = static_cast<uint32_t>(seconds * rate) * 2;
    std::string out;
    // WAV numbers are little-endian, so the low byte goes first whatever the host's order: 8000,
    // or 0x1F40, is written as 40 1F 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 make 36, plus
    // the samples.
    u32(36 + data);
    out += "WAVEfmt ";
    // The 16 bytes of format that follow are PCM, one channel, the sample rate, bytes per second,
    // bytes per sample frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(data);
    // Zero samples are silence; the tests depend on how many there are, not on what they hold.
    out.append(data, '\0');
    return out;
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioBackend::Install(backend_);
        assets_.Write("Audio/tick.wav", Wav(0.5));
        assets_.Write("Audio/broken.wav", "RIFF....WAVEjunk");
    }
    // The backend is installed globally and would otherwise stay in place after this test.
    void TearDown() override { AudioBackend::Install(nullptr); }

    AudioSource* Source(const char* clip, bool loop = false) {
        auto* s = GameObject::Create("voice")->AddComponent<AudioSource>();
        s->clip = AudioClip(clip);
        s->loop = loop;
        return s;
    }

    Engine engine_;
    coretest::TempAssets assets_;
    std::shared_ptr<NullAudioBackend> backend_ = std::make_shared<NullAudioBackend>();
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOrUntilStopped) {
    AudioSource* once = Source("Audio/tick");
    AudioSource* looped = Source("Audio/tick", true);
    AudioSource* silent = Source("");
    EXPECT_FALSE(once->isPlaying());
    once->Play();
    looped->Play();
    silent->Play();
    EXPECT_TRUE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_FALSE(silent->isPlaying()) << "no clip, no sound";
    coretest::StepSeconds(engine_, 0.4);
    EXPECT_TRUE(once->isPlaying());
    coretest::StepSeconds(engine_, 0.2);
    EXPECT_FALSE(once->isPlaying()) << "a 0.5 s clip is over after 0.6 s";
    EXPECT_TRUE(looped->isPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());
    // Play restarts from the beginning.
    once->Play();
    coretest::StepSeconds(engine_, 0.4);
    // Without a restart the two stretches of 0.4 s would add up to 0.8 s, past the end of the 0.5
    // s clip.
    once->Play();
    coretest::StepSeconds(engine_, 0.4);
    EXPECT_TRUE(once->isPlaying());
    // Three starts of once and one of looped; the source without a clip adds none.
    EXPECT_EQ(backend_->startedCount(), 4);
}

TEST_F(AudioSourceTest, GameTimeScaleDoesNotStretchSounds) {
    AudioSource* once = Source("Audio/tick");
    // Game time now stands still while 36 frames of 1/60 s go by, so the clip can end only if
    // sounds run on unscaled time.
    Time::SetTimeScale(0);
    once->Play();
    coretest::StepSeconds(engine_, 0.6);
    // The scale is static, so it is put back as soon as the steps are done.
    Time::SetTimeScale(1);
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteFollowWhilePlaying) {
    AudioSource* s = Source("Audio/tick", true);
    s->volume = 0.6f;
    s->Play();
    // The test counts on a new backend numbering its voices from 1. The step gives the source a
    // frame to run before its volume is read.
    const VoiceId voice = [&] {
        coretest::StepFrames(engine_, 1);
        return VoiceId{1};
    }();
    ASSERT_NE(backend_->Find(voice), nullptr);
    EXPECT_FLOAT_EQ(backend_->Find(voice)->volume, 0.6f);
    // Muting holds the voice at volume 0 instead of ending it, so the same voice can be heard
    // again once unmuted.
    s->mute = true;
    coretest::StepFrames(engine_, 1);
    EXPECT_FLOAT_EQ(backend_->Find(voice)->volume, 0);
    s->mute = false;
    s->volume = 2;  // clamped
    coretest::StepFrames(engine_, 1);
    EXPECT_FLOAT_EQ(backend_->Find(voice)->volume, 1);
    // Stopped, the source has nothing to follow; playing again, it follows once more.
    s->Stop();
    coretest::StepFrames(engine_, 1);
    s->Play();
    s->volume = 0.3f;
    coretest::StepFrames(engine_, 1);
    // Playing again makes a new voice with the next id; voice 1 is not taken up again.
    ASSERT_NE(backend_->Find(VoiceId{2}), nullptr);
    EXPECT_FLOAT_EQ(backend_->Find(VoiceId{2})->volume, 0.3f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsAndPausingHolds) {
    AudioSource* a = Source("Audio/tick", true);
    AudioSource* b = Source("Audio/tick");
    a->Play();
    b->Play();
    a->gameObject().SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    backend_->SetPaused(true);
    coretest::StepSeconds(engine_, 2);
    EXPECT_TRUE(b->isPlaying()) << "a paused sound keeps its place";
    backend_->SetPaused(false);
    // The two paused seconds did not count, so b still had its whole 0.5 s to play and is over
    // after 0.6 s.
    coretest::StepSeconds(engine_, 0.6);
    EXPECT_FALSE(b->isPlaying());
    b->Play();
    Destroy(&b->gameObject());
    // Destruction waits for the end of the frame, so a step is needed before b's voice is gone.
    // The voice of a ended when its object was switched off, which leaves none.
    coretest::StepFrames(engine_, 1);
    EXPECT_EQ(backend_->playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    assets_.Write("Scenes/Music.json", R"({"objects": [{"name": "c_music", "components": [
        {"type": "AudioSource", "clip": "Audio/tick", "loop": true, "playOnAwake": true}]}]})");
    SceneManager::LoadScene("Music");
    // Nothing has called Play or stepped a frame: loading the scene must start the sound by
    // itself.
    EXPECT_EQ(backend_->playingCount(), 1);
}

TEST_F(AudioSourceTest, BadClipsAreNamed) {
    std::string logged;
    Log::SetSink([&](Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    assets_.Write("Scenes/Sfx.json", R"({"objects": [{"name": "sfx", "components": [
        {"type": "AudioSource", "clip": "Audio/missing"}]}]})");
    // A scene naming a missing clip is a broken asset: its load fails, naming it.
    try {
        SceneManager::LoadScene("Sfx");
        ADD_FAILURE() << "a scene with a missing clip loaded";
    } catch (const std::exception& e) {
        logged += std::string(e.what()) + "\n";
    }
    // Unlike the missing clip, a file that is there but unreadable must not throw here; its name
    // goes to the log.
    Source("Audio/broken")->Play();
    // The sink holds a reference to the local text, so it must be gone before this function
    // returns.
    Log::SetSink({});
    EXPECT_NE(logged.find("no sound at 'Audio/missing'"), std::string::npos) << logged;
    EXPECT_NE(logged.find("broken.wav"), std::string::npos) << logged;
}

TEST(AudioFileInfo, ReadsTheLengthOfOurSounds) {
    struct Case {
        const char* file;
        double seconds;
    };
    // As sox reports them.
    const Case cases[] = {{"Audio/ui_click.ogg", 0.069977}, {"Audio/bg_lobby.ogg", 63.994195}};
    for (const auto& c : cases) {
        auto length = AudioFileInfo::Length(std::string(ACORN_ASSETS_DIR) + "/" + c.file);
        ASSERT_TRUE(length.has_value()) << c.file;
        EXPECT_NEAR(*length, c.seconds, 0.001) << c.file;
    }
    // 1.25 s at 8000 Hz is exactly 10000 samples, so no part of a sample is lost and the length
    // comes back whole.
    EXPECT_NEAR(*AudioFileInfo::WavLength(Wav(1.25)), 1.25, 1e-9);
    EXPECT_FALSE(AudioFileInfo::WavLength("RIFF....WAVEjunk").has_value());
    EXPECT_FALSE(AudioFileInfo::OggLength("OggS but nothing else at all here").has_value());
}

}  // namespace
