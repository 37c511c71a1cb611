#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

// A hit-point bar over a visitor: a filled UI image, or on the floor a fill picture (pivot on
// its left end) stretched along x.
class HpBar : public engine::Component {
  public:
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::GameObject> fillSprite;

    // Full bar; `follow` is not used.
    void InitHpBar(engine::Transform* follow);
    // Fills to v, clamped to [0, 1].
    void SetFill(float v);
};
