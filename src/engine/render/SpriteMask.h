#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

struct SpriteInfo;

// A picture's box in the world that renderers with a mask interaction are clipped to (inside)
// or cut out of (outside). The box is the axis-aligned bounds of the picture through the
// object's transform, so stretching the object's scale stretches the mask. One mask is in
// force at a time: the first active one, in the order they were enabled.
class SpriteMask : public Component {
  public:
    std::string sprite;  // resource path

    static SpriteMask* active();

    std::shared_ptr<const SpriteInfo> info() const;
    // The picture's own size in world units (before the transform's scale).
    Vec2 spriteSize() const;
    Rect bounds() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
