#pragma once

#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace frontend {

// The functions of SDL_image the game draws and saves pictures with, from a library opened on
// first use (SharedLibrary), PNG support started: a headless run never maps it and its dozen
// codec libraries.
struct ImageLibrary {
    SDL_Surface* (*Load)(const char* file) = nullptr;
    SDL_Surface* (*LoadSizedSVG_RW)(SDL_RWops* source, int width, int height) = nullptr;
    int (*SavePNG)(SDL_Surface* surface, const char* file) = nullptr;

    // The library, opened on the first call and kept; null with `error` naming the library and
    // what failed.
    static const ImageLibrary* Get(std::string& error);
    // Get, or FrontendError("`what`: <why>").
    static const ImageLibrary& Require(const std::string& what);
};

}  // namespace frontend
