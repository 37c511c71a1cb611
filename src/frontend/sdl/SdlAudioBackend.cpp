/*
 * Plays sound files on mixer channels and hands out voice ids to control them. Play takes the
 * decoded chunk from chunks_, finds an idle channel and records a new id for it in channelVoice_;
 * Stop, SetVolume and IsPlaying look the channel up again by that id. Open has to succeed first,
 * as it loads the library that the other calls reach through Mix().
 */
#include "frontend/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "frontend/sdl/MixerLibrary.h"

namespace frontend {

namespace {
// Maps 0..1 onto the mixer's 0..128, clamping first: 0.5 gives 64 and 1.7 gives 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
void NoPreload(const std::filesystem::path&) {}
// Only reached once Open has loaded it.
const MixerLibrary& Mix() {
    std::string unused;
    return *MixerLibrary::Get(unused);
}
}  // namespace

void SdlAudioBackend::ChunkFree::operator()(Mix_Chunk* chunk) const {
    Mix().FreeChunk(chunk);
}

std::shared_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (MixerLibrary::Get(error) == nullptr)
        return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix().Init(MIX_INIT_OGG);
    if (Mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = SDL_GetError();
        // Gives back the subsystem started above, so a failed Open does not leave it running.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::shared_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // Sized by what the mixer granted, which may differ from the request; 0 marks a channel
    // without a voice.
    backend->channelVoice_.assign(static_cast<size_t>(Mix().AllocateChannels(kChannels)), 0);
    // The registered preloaders hold only a weak pointer; a shared one would keep the backend
    // alive and its destructor from running.
    std::weak_ptr<SdlAudioBackend> weak = backend;
    auto warm = [weak](const std::filesystem::path& file) {
        if (auto b = weak.lock())
            b->Preload(file);
    };
    engine::Resources::RegisterPreloader(".ogg", warm);
    engine::Resources::RegisterPreloader(".wav", warm);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    engine::Resources::RegisterPreloader(".ogg", NoPreload);
    engine::Resources::RegisterPreloader(".wav", NoPreload);
    // Silenced, but the device stays open for the end of the process to release: closing it
    // makes SDL's sound thread sleep out two buffers (46 ms) before it can be joined. The mixer
    // goes on mixing silence meanwhile and touches nothing of ours.
    Mix().HaltChannel(-1);
    // Freed after the halt, when no channel plays from them any more.
    chunks_.clear();
}

Mix_Chunk* SdlAudioBackend::Chunk(const std::filesystem::path& file) {
    auto it = chunks_.find(file);
    if (it == chunks_.end()) {
        Mix_Chunk* chunk = Mix().LoadWAV(file.c_str());
        if (chunk == nullptr)
            engine::Log::Error("cannot play " + file.string() + ": " + SDL_GetError());
        // A failed load is stored too, as null, so a bad file is logged once and not tried again
        // at each Play.
        it = chunks_.emplace(file, std::unique_ptr<Mix_Chunk, ChunkFree>(chunk)).first;
    }
    return it->second.get();
}

void SdlAudioBackend::Preload(const std::filesystem::path& file) {
    Chunk(file);
}

// Returns the first channel that is not playing; a paused one still counts as playing. When all 64
// are busy it asks for 80 and returns 64, the first new one, or -1 if the mixer added none.
int SdlAudioBackend::FreeChannel() {
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch) {
        if (Mix().Playing(static_cast<int>(ch)) == 0)
            return static_cast<int>(ch);
    }
    const int first = static_cast<int>(channelVoice_.size());
    channelVoice_.resize(static_cast<size_t>(Mix().AllocateChannels(first + 16)), 0);
    return first < static_cast<int>(channelVoice_.size()) ? first : -1;
}

int SdlAudioBackend::ChannelOf(engine::VoiceId voice) const {
    // 0 also marks empty slots, so searching for it would hit a channel that belongs to no voice.
    if (voice == 0)
        return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

engine::VoiceId SdlAudioBackend::Play(const std::filesystem::path& file, bool loop, float volume) {
    Mix_Chunk* chunk = Chunk(file);
    if (chunk == nullptr)
        return 0;
    const int channel = FreeChannel();
    if (channel < 0) {
        engine::Log::Error("cannot play " + file.string() + ": no free mixer channel");
        return 0;
    }
    // Volume first, so the sound never starts loud.
    Mix().Volume(channel, MixVolume(volume));
    // The mixer takes -1 as looping without end and 0 as playing once.
    if (Mix().PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        engine::Log::Error("cannot play " + file.string() + ": " + SDL_GetError());
        return 0;
    }
    // A sound started during a pause is held at once; the Resume(-1) in SetPaused releases it with
    // the rest.
    if (paused_)
        Mix().Pause(channel);
    const engine::VoiceId id = next_++;
    // Overwrites the id of the sound that used this channel before, so a later Stop or SetVolume
    // with the old id finds nothing and leaves the new sound alone.
    channelVoice_[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlAudioBackend::Stop(engine::VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix().HaltChannel(channel);
        channelVoice_[static_cast<size_t>(channel)] = 0;
    }
}

void SdlAudioBackend::SetVolume(engine::VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0)
        Mix().Volume(channel, MixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(engine::VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // A sound that ended by itself keeps its id in the table until the channel is reused, so the
    // mixer is asked as well.
    return channel >= 0 && Mix().Playing(channel) != 0;
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    if (paused)
        Mix().Pause(-1);
    else
        Mix().Resume(-1);
}

}  // namespace frontend
