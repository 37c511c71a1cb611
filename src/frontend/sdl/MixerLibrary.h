#pragma once

#include <string>

struct Mix_Chunk;

namespace frontend {

// The functions of SDL_mixer the game plays its sounds with, from a library opened when the
// sound device is, into a scope of its own: its dozens of codec and synthesizer libraries stay
// out of the process's global symbol scope, which every later library load (the GL driver's,
// the largest) searches symbol by symbol.
struct MixerLibrary {
    int (*Init)(int flags) = nullptr;
    int (*OpenAudio)(int frequency, unsigned short format, int channels, int chunkSize) = nullptr;
    int (*AllocateChannels)(int channels) = nullptr;
    Mix_Chunk* (*LoadWAV)(const char* file) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*PlayChannel)(int channel, Mix_Chunk* chunk, int loops) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*Playing)(int channel) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*Resume)(int channel) = nullptr;

    // The library, opened on the first call and kept; null with `error` naming the library and
    // what failed.
    static const MixerLibrary* Get(std::string& error);
};

}  // namespace frontend
