/*
 * Fills a table of SDL_image function pointers, either from the linked functions or by name from
 * the shared library. Get hands Open to SharedLibrary::LoadOnce and may return null; Require
 * builds on it for callers that cannot go on without pictures.
 */
#include "frontend/sdl/ImageLibrary.h"

#include <SDL_image.h>

#include "frontend/sdl/FrontendError.h"
#include "frontend/sdl/SharedLibrary.h"

namespace frontend {

namespace {

#ifdef __EMSCRIPTEN__
// A browser build links SDL_image in.
ImageLibrary Open(std::string&) {
    ImageLibrary image;
    IMG_Init(IMG_INIT_PNG);
    image.Load = IMG_Load;
    image.LoadSizedSVG_RW = IMG_LoadSizedSVG_RW;
    image.SavePNG = IMG_SavePNG;
    return image;
}
#else
ImageLibrary Open(std::string& error) {
    ImageLibrary image;
    SharedLibrary library;
    if (!library.Open("libSDL2_image-2.0.so.0", error))
        return {};
    int (*init)(int flags) = nullptr;
    library.Find("IMG_Init", init, error);
    library.Find("IMG_Load", image.Load, error);
    library.Find("IMG_LoadSizedSVG_RW", image.LoadSizedSVG_RW, error);
    library.Find("IMG_SavePNG", image.SavePNG, error);
    // PNG support is started only when no lookup left a message, since init itself may not have
    // been found.
    if (error.empty())
        init(IMG_INIT_PNG);
    return image;
}
#endif

}  // namespace

const ImageLibrary* ImageLibrary::Get(std::string& error) {
    return SharedLibrary::LoadOnce(Open, error);
}

const ImageLibrary& ImageLibrary::Require(const std::string& what) {
    std::string error;
    const ImageLibrary* image = Get(error);
    // With "cannot write the screenshot a.png" as `what`, the reason follows after a colon.
    if (image == nullptr)
        throw FrontendError(what + ": " + error);
    return *image;
}

}  // namespace frontend
