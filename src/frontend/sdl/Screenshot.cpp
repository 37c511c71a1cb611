#include "frontend/sdl/Screenshot.h"

#include <SDL.h>

#include "frontend/sdl/FrontendError.h"
#include "frontend/sdl/ImageLibrary.h"
#include "frontend/sdl/SdlHandles.h"

namespace frontend {

void Screenshot::Save(SDL_Renderer* renderer, const std::string& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0)
        throw FrontendError("cannot take the screenshot " + file + ": " + SDL_GetError());
    // Read the whole output, not only the viewport or clip the last draw left behind.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         surface->pixels, surface->pitch) != 0) {
        throw FrontendError("cannot take the screenshot " + file + ": " + SDL_GetError());
    }
    // The frame is opaque; a stray alpha would make the PNG see-through.
    SurfaceHandle opaque(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB888, 0));
    const ImageLibrary& image = ImageLibrary::Require("cannot write the screenshot " + file);
    if (!opaque || image.SavePNG(opaque.get(), file.c_str()) != 0)
        throw FrontendError("cannot write the screenshot " + file + ": " + SDL_GetError());
}

}  // namespace frontend
