#include "engine/render/SpriteRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/ReferenceCanvas.h"
#include "engine/render/SpriteInfo.h"
#include "engine/render/SpriteMetrics.h"
#include "engine/render/TransformedBox.h"

namespace engine {

REGISTER_COMPONENT(SpriteRenderer) {
    type.Custom("sprite",
                [](SpriteRenderer& r, const Json& v, const FieldContext& ctx) {
                    r.sprite = fieldio::ReadString(v, ctx);
                    if (!r.sprite.empty() && !Resources::Exists(r.sprite))
                        ctx.Fail("no picture at '" + r.sprite + "'");
                })
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("sortByY", &SpriteRenderer::sortByY)
        .Enum("drawMode", &SpriteRenderer::drawMode, {{"Simple", 0}, {"Sliced", 1}})
        .Field("size", &SpriteRenderer::size)
        .Enum("maskInteraction", &SpriteRenderer::maskInteraction,
              {{"None", 0}, {"VisibleInsideMask", 1}, {"VisibleOutsideMask", 2}})
        .Field("grey", &SpriteRenderer::grey);
}

std::shared_ptr<const SpriteInfo> SpriteRenderer::info() const {
    const uint64_t generation = SpriteMetrics::Generation();
    if (infoGeneration_ != generation || infoFor_ != sprite) {
        info_ = SpriteMetrics::Find(sprite);
        infoFor_ = sprite;
        infoGeneration_ = generation;
    }
    return info_;
}

Vec2 SpriteRenderer::spriteSize() const {
    auto i = info();
    return i ? i->size / ReferenceCanvas::kPixelsPerUnit : Vec2{};
}

Vec2 SpriteRenderer::drawSize() const {
    return drawMode == SpriteDrawMode::Sliced ? size : spriteSize();
}

Rect SpriteRenderer::bounds() const {
    auto i = info();
    if (!i)
        return {transform().position().x, transform().position().y, 0, 0};
    const Vec2 s = drawSize();
    const Vec2 min{-i->pivot.x * s.x, -i->pivot.y * s.y};
    return TransformedBox(transform().LocalToWorld(), min, s);
}

}  // namespace engine
