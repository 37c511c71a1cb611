/*
 * Replays a draw list through SDL's renderer, item by item in list order. SetViewport comes first,
 * as it fixes the area and texture scale that Draw works with. Pushed clips live in clips_, and
 * ApplyClip turns the whole stack into one SDL rectangle or sets clipEmpty_, which the mesh and
 * text cases check before drawing. Textures and rendered texts come from two caches that last
 * across frames until DropTextures clears them.
 */
#include "frontend/sdl/DrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/render/DrawList.h"

namespace frontend {

namespace {
// Clamped before scaling, so 1.2 gives 255 instead of wrapping round; 0.5 gives 127.5, rounded to
// 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Rectangles that do not meet give a size of zero, never a negative one: spans 0 to 100 and 150 to
// 200 give x 150 and width 0.
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void NoPreload(const std::filesystem::path&) {}
}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, FontFile font)
    : renderer_(renderer), textures_(renderer), texts_(renderer, std::move(font)) {
    // SDL uses this mode for fills and for meshes without a texture, so their alpha takes effect.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    snapToPixels_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The preloaders hold a pointer to this object, which is why the destructor has to put others
    // in their place.
    auto warm = [this](const std::filesystem::path& file) { textures_.Preload(file); };
    engine::Resources::RegisterPreloader(".svg", warm);
    engine::Resources::RegisterPreloader(".png", warm);
}

// Scene loads may go on after the renderer is gone, so functions that do nothing take over both
// extensions.
DrawListRenderer::~DrawListRenderer() {
    engine::Resources::RegisterPreloader(".svg", NoPreload);
    engine::Resources::RegisterPreloader(".png", NoPreload);
}

void DrawListRenderer::DropTextures() {
    textures_.Clear();
    texts_.Clear();
}

void DrawListRenderer::SetViewport(const engine::Letterbox& box) {
    viewport_ = box;
    textures_.SetScale(box.scale());
}

// Works from the full stack each time, so after a pop the outer clip comes back without having
// been saved.
void DrawListRenderer::ApplyClip() {
    // Always clip to the viewport: nothing may spill into the bars.
    engine::Rect clip{0, 0, static_cast<float>(viewport_.width),
                      static_cast<float>(viewport_.height)};
    for (const engine::Rect& r : clips_)
        clip = Intersect(clip, r);
    // The edges are rounded, not the width, so neighbouring clips share a border. From x 10.4 with
    // width 10.4 the edges are 10 and 21, a width of 11; rounding the width alone would end at 20
    // and leave a gap.
    const int x0 = static_cast<int>(std::lround(clip.x));
    const int y0 = static_cast<int>(std::lround(clip.y));
    const SDL_Rect rect{x0, y0, static_cast<int>(std::lround(clip.x + clip.width)) - x0,
                        static_cast<int>(std::lround(clip.y + clip.height)) - y0};
    // SDL turns clipping off for an empty rectangle, so an empty clip skips drawing instead.
    clipEmpty_ = rect.w <= 0 || rect.h <= 0;
    // When empty, SDL keeps its previous clip, so drawing code must look at clipEmpty_ first.
    if (!clipEmpty_)
        SDL_RenderSetClipRect(renderer_, &rect);
}

void DrawListRenderer::Draw(const engine::DrawList& list) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The whole output turns black here; what the viewport does not cover afterwards remains as
    // the bars.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect view{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
    // From here on, clips and vertices are measured from the viewport's top-left corner, not the
    // window's.
    SDL_RenderSetViewport(renderer_, &view);
    // Clips left unpopped by the previous list must not reach into this one.
    clips_.clear();
    ApplyClip();
    const engine::Color bg = list.clearColor();
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderFillRect(renderer_, nullptr);

    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    // Declared outside the loop so that the meshes reuse the same memory; clear keeps the
    // capacity.
    std::vector<SDL_Vertex> sdlVertices;
    std::vector<int> sdlIndices;
    for (const auto& item : list.items()) {
        switch (item.kind) {
            case engine::DrawList::Kind::Mesh: {
                if (clipEmpty_)
                    break;
                // A mesh without a texture name is drawn in its vertex colours alone. One whose
                // named texture cannot be had is skipped, as a null texture would show it as a
                // solid shape.
                SDL_Texture* texture =
                    item.texture.empty() ? nullptr : textures_.Get(item.texture.path(), item.grey);
                if (!item.texture.empty() && texture == nullptr)
                    break;
                sdlVertices.clear();
                for (uint32_t i = 0; i < item.vertexCount; ++i) {
                    const engine::DrawVertex& v = vertices[item.firstVertex + i];
                    const float x = snapToPixels_ ? std::round(v.position.x) : v.position.x;
                    const float y = snapToPixels_ ? std::round(v.position.y) : v.position.y;
                    sdlVertices.push_back(
                        {{x, y},
                         {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                         {v.uv.x, v.uv.y}});
                }
                // Indices count from the item's own first vertex, matching the copied slice: with
                // firstVertex 8, index 0 means vertices[8].
                sdlIndices.clear();
                for (uint32_t i = 0; i < item.indexCount; ++i)
                    sdlIndices.push_back(static_cast<int>(indices[item.firstIndex + i]));
                SDL_RenderGeometry(renderer_, texture, sdlVertices.data(),
                                   static_cast<int>(sdlVertices.size()), sdlIndices.data(),
                                   static_cast<int>(sdlIndices.size()));
                break;
            }
            case engine::DrawList::Kind::Text:
                if (!clipEmpty_)
                    texts_.Draw(list.text(item));
                break;
            case engine::DrawList::Kind::ClipPush:
                clips_.push_back(item.clip);
                ApplyClip();
                break;
            case engine::DrawList::Kind::ClipPop:
                // A pop without a push is ignored, leaving just the viewport as the clip.
                if (!clips_.empty())
                    clips_.pop_back();
                ApplyClip();
                break;
        }
    }
    texts_.EndFrame();
}

}  // namespace frontend
