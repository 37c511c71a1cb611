#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// What the engine knows of a picture without rasterising it.
struct SpriteInfo {
    Vec2 size;               // pixels on the reference canvas (the SVG viewBox size)
    Vec2 pivot{0.5f, 0.5f};  // fractions of the size from the left and from the bottom
    // 9-slice border in reference pixels (left, top, right, bottom); all zero when not sliced.
    float borderLeft = 0;
    float borderTop = 0;
    float borderRight = 0;
    float borderBottom = 0;

    bool sliced() const {
        return borderLeft > 0 || borderTop > 0 || borderRight > 0 || borderBottom > 0;
    }
};

}  // namespace engine
