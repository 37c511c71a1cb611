#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/SdlHandles.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {
struct TextRun;
}

namespace frontend {

// Draws the draw list's text runs with SDL2_ttf: lays them out (wrapping, alignment, colour
// spans), renders each distinct run once into a texture and keeps it while it is drawn.
class TextRenderer {
  public:
    // The renderer outlives this object. Throws FrontendError when the font cannot be opened.
    TextRenderer(SDL_Renderer* renderer, FontFile font);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    void Draw(const engine::TextRun& run);
    // Forgets texts not drawn for a while; call once per frame.
    void EndFrame();
    size_t cachedCount() const { return cache_.size(); }
    void Clear() { cache_.clear(); }

    // Width of `text` (no tags) at `pixelSize`, as the layout measures it.
    float Measure(const std::string& text, int pixelSize);

  private:
    struct Cached {
        TextureHandle texture;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };

    TTF_Font* Font(int pixelSize);
    float Advance(TTF_Font* font, int pixelSize, char32_t c);
    Cached Render(const engine::TextRun& run, int pixelSize);

    SDL_Renderer* renderer_;
    FontFile fontFile_;
    std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
    std::unordered_map<uint64_t, float> advances_;  // (size << 32 | codepoint) -> pixels
    std::unordered_map<std::string, Cached> cache_;
    uint64_t frame_ = 0;
};

}  // namespace frontend
