/*
 * Shows a fraction as the length of a bar, on whichever of its two optional pictures is set.
 */
#include "game/floor/HpBar.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(HpBar) {
    type.Field("fill", &HpBar::fill).Field("fillSprite", &HpBar::fillSprite);
}

void HpBar::InitHpBar(engine::Transform*) {
    SetFill(1);
}

void HpBar::SetFill(float v) {
    const float amount = std::clamp(v, 0.0f, 1.0f);
    if (fill)
        fill->SetFillAmount(amount);
    if (fillSprite) {
        engine::Transform& bar = fillSprite->transform();
        const engine::Vec3 s = bar.localScale();
        // The amount replaces the x scale outright: 0.25 gives a quarter of the picture's unscaled
        // width.
        bar.SetLocalScale({amount, s.y, s.z});
    }
}
