/*
 * Supplies what graphics share: a guaranteed rectangle, its hit area and the final colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::DrawColor(float groupAlpha) const {
    // The alphas multiply: a fade of 0.5 inside a group at 0.5 leaves a quarter of the graphic's
    // own.
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b,
            color.a * tint_.a * fadeAlpha_ * groupAlpha};
}

bool Graphic::HitTest(Vec2 local) const {
    const RectTransform* rt = rectTransform();
    return rt != nullptr && rt->rect().Contains(local);
}

void Graphic::Awake() {
    if (rectTransform() == nullptr)
        gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
