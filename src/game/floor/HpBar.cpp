#include "game/floor/HpBar.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(HpBar) {
    type.Field("fill", &HpBar::fill);
}

void HpBar::InitHpBar(engine::Transform*) {
    SetFill(1);
}

void HpBar::SetFill(float v) {
    if (fill)
        fill->SetFillAmount(std::clamp(v, 0.0f, 1.0f));
}
