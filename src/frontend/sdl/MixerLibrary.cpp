#include "frontend/sdl/MixerLibrary.h"

#include <SDL_mixer.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace frontend {

namespace {

#ifdef __EMSCRIPTEN__
// A browser build links the mixer in.
MixerLibrary Load(std::string&) {
    MixerLibrary mix;
    mix.Init = Mix_Init;
    mix.OpenAudio = [](int frequency, unsigned short format, int channels, int chunkSize) {
        return Mix_OpenAudio(frequency, format, channels, chunkSize);
    };
    mix.AllocateChannels = Mix_AllocateChannels;
    mix.LoadWAV = [](const char* file) { return Mix_LoadWAV(file); };
    mix.FreeChunk = Mix_FreeChunk;
    mix.Volume = Mix_Volume;
    mix.PlayChannel = [](int channel, Mix_Chunk* chunk, int loops) {
        return Mix_PlayChannel(channel, chunk, loops);
    };
    mix.HaltChannel = Mix_HaltChannel;
    mix.Playing = Mix_Playing;
    mix.Pause = Mix_Pause;
    mix.Resume = Mix_Resume;
    return mix;
}
#else
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

template <class Function>
bool Find(void* library, const char* name, Function& out, std::string& error) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    if (out == nullptr && error.empty())
        error = std::string(kLibrary) + " has no " + name;
    return out != nullptr;
}

MixerLibrary Load(std::string& error) {
    MixerLibrary mix;
    // Kept open for the process: the mixer's thread may still run at its end.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        error = std::string("cannot load ") + kLibrary + ": " + (why != nullptr ? why : "?");
        return {};
    }
    bool found = Find(library, "Mix_Init", mix.Init, error);
    found = Find(library, "Mix_OpenAudio", mix.OpenAudio, error) && found;
    found = Find(library, "Mix_AllocateChannels", mix.AllocateChannels, error) && found;
    found = Find(library, "Mix_LoadWAV", mix.LoadWAV, error) && found;
    found = Find(library, "Mix_FreeChunk", mix.FreeChunk, error) && found;
    found = Find(library, "Mix_Volume", mix.Volume, error) && found;
    found = Find(library, "Mix_PlayChannel", mix.PlayChannel, error) && found;
    found = Find(library, "Mix_HaltChannel", mix.HaltChannel, error) && found;
    found = Find(library, "Mix_Playing", mix.Playing, error) && found;
    found = Find(library, "Mix_Pause", mix.Pause, error) && found;
    found = Find(library, "Mix_Resume", mix.Resume, error) && found;
    return found ? mix : MixerLibrary{};
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    static std::string failure;
    static const MixerLibrary library = Load(failure);
    if (library.Init == nullptr) {
        error = failure;
        return nullptr;
    }
    return &library;
}

}  // namespace frontend
