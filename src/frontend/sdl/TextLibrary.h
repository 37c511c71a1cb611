#pragma once

#include <SDL_pixels.h>

#include <cstdint>
#include <string>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace frontend {

// The functions of SDL_ttf the game draws its texts with, from a library opened on first use
// (SharedLibrary) and started: a headless run never maps it, FreeType and HarfBuzz.
struct TextLibrary {
    TTF_Font* (*OpenFontIndex)(const char* file, int pointSize, long index) = nullptr;
    void (*CloseFont)(TTF_Font* font) = nullptr;
    int (*GlyphMetrics32)(TTF_Font* font, uint32_t ch, int* minx, int* maxx, int* miny, int* maxy,
                          int* advance) = nullptr;
    int (*SizeUTF8)(TTF_Font* font, const char* text, int* w, int* h) = nullptr;
    SDL_Surface* (*RenderUTF8_Blended)(TTF_Font* font, const char* text, SDL_Color fg) = nullptr;
    int (*FontLineSkip)(const TTF_Font* font) = nullptr;
    int (*FontHeight)(const TTF_Font* font) = nullptr;

    // The library, opened and started on the first call and kept; null with `error` naming the
    // library and what failed.
    static const TextLibrary* Get(std::string& error);
};

}  // namespace frontend
