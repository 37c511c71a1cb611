/*
 * Keeps a list of enabled masks, from which active() picks the one to use, and computes a mask's
 * world bounds from its picture's size and pivot.
 */
#include "engine/render/SpriteMask.h"

#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/ReferenceCanvas.h"
#include "engine/render/SpriteInfo.h"
#include "engine/render/SpriteMetrics.h"
#include "engine/render/TransformedBox.h"

namespace engine {

namespace {
std::vector<Ref<SpriteMask>>& Masks() {
    static std::vector<Ref<SpriteMask>> masks;
    return masks;
}
}  // namespace

REGISTER_COMPONENT(SpriteMask) {
    type.Custom("sprite", [](SpriteMask& m, const Json& v, const FieldContext& ctx) {
        m.sprite = fieldio::ReadString(v, ctx);
        if (!m.sprite.empty() && !Resources::Exists(m.sprite))
            ctx.Fail("no picture at '" + m.sprite + "'");
    });
}

// The mask enabled earliest wins when several are active.
SpriteMask* SpriteMask::active() {
    for (const auto& ref : Masks()) {
        SpriteMask* m = ref.get();
        if (m != nullptr && m->isActiveAndEnabled())
            return m;
    }
    return nullptr;
}

void SpriteMask::OnEnable() {
    Masks().emplace_back(this);
}

void SpriteMask::OnDisable() {
    // Also sweeps out references whose mask is gone.
    std::erase_if(Masks(), [this](const Ref<SpriteMask>& m) { return !m || m.get() == this; });
}

std::shared_ptr<const SpriteInfo> SpriteMask::info() const {
    return SpriteMetrics::Find(sprite);
}

Vec2 SpriteMask::spriteSize() const {
    auto i = info();
    return i ? i->size / ReferenceCanvas::kPixelsPerUnit : Vec2{};
}

Rect SpriteMask::bounds() const {
    auto i = info();
    const Matrix2D m = transform().LocalToWorld();
    // Without picture data the bounds shrink to a zero-sized rectangle at the object's origin.
    if (!i) {
        const Vec2 p = m.Apply({0, 0});
        return {p.x, p.y, 0, 0};
    }
    const Vec2 s = spriteSize();
    // The local corner that puts the pivot at the origin: a 200 x 100 pixel picture is 2 x 1
    // units, so a centred pivot gives -1, -0.5.
    const Vec2 min{-i->pivot.x * s.x, -i->pivot.y * s.y};
    return TransformedBox(m, min, s);
}

}  // namespace engine
