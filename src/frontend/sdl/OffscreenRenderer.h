#pragma once

#include <memory>
#include <string>

#include "engine/render/Letterbox.h"
#include "frontend/sdl/DrawListRenderer.h"
#include "frontend/sdl/SdlHandles.h"

namespace engine {
class DrawList;
}

namespace frontend {

// Draws frames without a display: SDL's software renderer on a surface of a window's size.
// Headless runs take their screenshots with it, and benchmarks time it.
class OffscreenRenderer {
  public:
    // Throws FrontendError when SDL or the font cannot start.
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();

    // The game's viewport inside the surface: set engine::Screen to its size.
    const engine::Letterbox& viewport() const { return drawer_->viewport(); }
    void Draw(const engine::DrawList& list);
    // Writes the last drawn frame; throws FrontendError naming the file.
    void SavePng(const std::string& file);

    SDL_Surface* surface() const { return surface_.get(); }
    DrawListRenderer& drawer() { return *drawer_; }

  private:
    SurfaceHandle surface_;
    RendererHandle renderer_;
    std::unique_ptr<DrawListRenderer> drawer_;
};

}  // namespace frontend
