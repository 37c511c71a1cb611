/*
 * Renders draw lists into a memory surface through SDL's software renderer. The constructor builds
 * surface, renderer and drawer in that order, each resting on the one before; Draw then fills the
 * surface and SavePng reads it back through the renderer.
 */
#include "frontend/sdl/OffscreenRenderer.h"

#include <SDL.h>

#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/FrontendError.h"
#include "frontend/sdl/Screenshot.h"

namespace frontend {

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    // SDL reads this hint when a texture is created, so it is set before the drawer exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_)
        throw FrontendError(std::string("cannot make an offscreen frame: ") + SDL_GetError());
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_)
        throw FrontendError(std::string("cannot start the software renderer: ") + SDL_GetError());
    drawer_ = std::make_unique<DrawListRenderer>(renderer_.get(), FontLocator::Find());
    drawer_->SetViewport(engine::Letterbox::Fit(width, height));
}

OffscreenRenderer::~OffscreenRenderer() {
    drawer_.reset();  // its textures belong to the renderer
}

void OffscreenRenderer::Draw(const engine::DrawList& list) {
    drawer_->Draw(list);
    // SDL may queue draw commands; flushing carries them out, so surface() holds the finished
    // frame without a present.
    SDL_RenderFlush(renderer_.get());
}

void OffscreenRenderer::SavePng(const std::string& file) {
    Screenshot::Save(renderer_.get(), file);
}

}  // namespace frontend
