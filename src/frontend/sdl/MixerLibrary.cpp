/*
 * Builds the table of SDL_mixer calls that sound playback goes through, so its users need not link
 * the mixer. Get passes Open to SharedLibrary::LoadOnce; a browser build fills the same table from
 * linked functions, so callers see no difference.
 */
#include "frontend/sdl/MixerLibrary.h"

#include <SDL_mixer.h>

#include "frontend/sdl/SharedLibrary.h"

namespace frontend {

namespace {

#ifdef __EMSCRIPTEN__
// A browser build links the mixer in.
MixerLibrary Open(std::string&) {
    MixerLibrary mix;
    mix.Init = Mix_Init;
    mix.OpenAudio = [](int frequency, unsigned short format, int channels, int chunkSize) {
        return Mix_OpenAudio(frequency, format, channels, chunkSize);
    };
    mix.AllocateChannels = Mix_AllocateChannels;
    // Some SDL_mixer releases define this and Mix_PlayChannel as macros, which have no address to
    // take. A lambda without captures wraps the call and still converts to a plain function
    // pointer.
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
MixerLibrary Open(std::string& error) {
    MixerLibrary mix;
    SharedLibrary library;
    if (!library.Open("libSDL2_mixer-2.0.so.0", error))
        return {};
    bool found = library.Find("Mix_Init", mix.Init, error);
    // Find stands left of && so that it runs even after an earlier name was missing.
    found = library.Find("Mix_OpenAudio", mix.OpenAudio, error) && found;
    found = library.Find("Mix_AllocateChannels", mix.AllocateChannels, error) && found;
    found = library.Find("Mix_LoadWAV", mix.LoadWAV, error) && found;
    found = library.Find("Mix_FreeChunk", mix.FreeChunk, error) && found;
    found = library.Find("Mix_Volume", mix.Volume, error) && found;
    found = library.Find("Mix_PlayChannel", mix.PlayChannel, error) && found;
    found = library.Find("Mix_HaltChannel", mix.HaltChannel, error) && found;
    found = library.Find("Mix_Playing", mix.Playing, error) && found;
    found = library.Find("Mix_Pause", mix.Pause, error) && found;
    found = library.Find("Mix_Resume", mix.Resume, error) && found;
    // All or nothing: one missing function gives back an empty table, not one with a few null
    // pointers among good ones.
    return found ? mix : MixerLibrary{};
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    return SharedLibrary::LoadOnce(Open, error);
}

}  // namespace frontend
