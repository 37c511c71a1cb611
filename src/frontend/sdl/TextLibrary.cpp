/*
 * Fills a table of SDL_ttf functions, linked in for a browser and looked up in the shared library
 * elsewhere, then starts SDL_ttf. Get runs Open once through LoadOnce, which takes an empty
 * `error` as success, so a failure also lasts for the rest of the process.
 */
#include "frontend/sdl/TextLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "frontend/sdl/SharedLibrary.h"

namespace frontend {

namespace {

// A nonzero wasInit means SDL_ttf is already running, and init is skipped. Both come in as
// pointers so that the linked and the loaded build share this check.
bool Start(int (*wasInit)(), int (*init)(), std::string& error) {
    if (wasInit() == 0 && init() != 0) {
        error = std::string("cannot start the text renderer: ") + SDL_GetError();
        return false;
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// A browser build links SDL_ttf in.
TextLibrary Open(std::string& error) {
    TextLibrary ttf;
    ttf.OpenFontIndex = TTF_OpenFontIndex;
    ttf.CloseFont = TTF_CloseFont;
    ttf.GlyphMetrics32 = TTF_GlyphMetrics32;
    ttf.SizeUTF8 = TTF_SizeUTF8;
    ttf.RenderUTF8_Blended = TTF_RenderUTF8_Blended;
    ttf.FontLineSkip = TTF_FontLineSkip;
    ttf.FontHeight = TTF_FontHeight;
    Start(TTF_WasInit, TTF_Init, error);
    return ttf;
}
#else
TextLibrary Open(std::string& error) {
    TextLibrary ttf;
    SharedLibrary library;
    if (!library.Open("libSDL2_ttf-2.0.so.0", error))
        return {};
    int (*wasInit)() = nullptr;
    int (*init)() = nullptr;
    library.Find("TTF_WasInit", wasInit, error);
    library.Find("TTF_Init", init, error);
    library.Find("TTF_OpenFontIndex", ttf.OpenFontIndex, error);
    library.Find("TTF_CloseFont", ttf.CloseFont, error);
    library.Find("TTF_GlyphMetrics32", ttf.GlyphMetrics32, error);
    library.Find("TTF_SizeUTF8", ttf.SizeUTF8, error);
    library.Find("TTF_RenderUTF8_Blended", ttf.RenderUTF8_Blended, error);
    library.Find("TTF_FontLineSkip", ttf.FontLineSkip, error);
    library.Find("TTF_FontHeight", ttf.FontHeight, error);
    // After a failed lookup wasInit or init may be null, so they are called only when nothing was
    // missing.
    if (error.empty())
        Start(wasInit, init, error);
    return ttf;
}
#endif

}  // namespace

const TextLibrary* TextLibrary::Get(std::string& error) {
    return SharedLibrary::LoadOnce(Open, error);
}

}  // namespace frontend
