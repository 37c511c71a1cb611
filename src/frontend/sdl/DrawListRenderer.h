#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/Letterbox.h"
#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/TextRenderer.h"
#include "frontend/sdl/TextureCache.h"

namespace engine {
class DrawList;
}

namespace frontend {

// Executes a draw list on an SDL renderer: the bars black, the viewport in the list's clear
// colour, then every item in order — meshes through SDL_RenderGeometry, texts as cached
// textures, clips as SDL clip rectangles. While it lives, background scene loads warm its
// texture cache (".svg" and ".png" preloaders).
class DrawListRenderer {
  public:
    // The renderer outlives this object. Throws FrontendError when the font cannot be opened.
    DrawListRenderer(SDL_Renderer* renderer, FontFile font);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Where the game's viewport lies in the output; also sets the texture scale.
    void SetViewport(const engine::Letterbox& box);
    const engine::Letterbox& viewport() const { return viewport_; }
    void Draw(const engine::DrawList& list);

    // Forgets every texture (the render device lost them); they are made again when drawn.
    void DropTextures();
    TextureCache& textures() { return textures_; }
    TextRenderer& texts() { return texts_; }

  private:
    void ApplyClip();

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextRenderer texts_;
    engine::Letterbox viewport_;
    std::vector<engine::Rect> clips_;
    bool clipEmpty_ = false;
    // The software renderer rounds each quad of a mesh on its own, leaving hairline seams
    // between the pieces of a sliced picture at scales that are not whole; on whole pixels the
    // pieces meet exactly.
    bool snapToPixels_ = false;
};

}  // namespace frontend
