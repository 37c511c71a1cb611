#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/SpriteDrawMode.h"
#include "engine/render/SpriteLookup.h"
#include "engine/render/SpriteMaskInteraction.h"

namespace engine {

struct SpriteInfo;
struct SpriteScreenMesh;
struct WorldToScreen;

// A picture in the world: its natural size (viewBox pixels / 100 units) around its pivot,
// through the object's transform, seen by the main camera.
//
// Draw order (RenderPass): lower sortingOrder first; within one order, renderers with sortByY
// (floor figures and furniture) are drawn after the flat ones, higher pivots first; then higher
// world z first; then scene order.
class SpriteRenderer : public Component {
  public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    std::string sprite;  // resource path, e.g. "Textures/Floor/hall_bg"; empty draws nothing
    Color color;
    bool flipX = false;  // mirrored about the pivot
    bool flipY = false;
    int sortingOrder = 0;
    bool sortByY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};  // world units, used when drawMode is Sliced
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    bool grey = false;  // desaturated

    void SetSprite(std::string path) { sprite = std::move(path); }
    // Header data of the picture, or null when there is none (logged once per path).
    std::shared_ptr<const SpriteInfo> info() const;
    // The picture's own size in world units (not scaled by the transform); zero without one.
    Vec2 spriteSize() const;
    // The drawn size in the object's space: spriteSize(), or `size` when sliced.
    Vec2 drawSize() const;
    // World-space box around the drawn picture.
    Rect bounds() const;

    // The drawn picture in draw-list pixels through `view`; made again only when the picture,
    // the fields that shape it, the transform or the view changed. Null without a picture.
    const SpriteScreenMesh* ScreenMesh(const WorldToScreen& view) const;

  private:
    // Asked for every frame (drawing, sizes).
    mutable SpriteLookup lookup_;
    mutable std::unique_ptr<SpriteScreenMesh> mesh_;
};

}  // namespace engine
