#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// The 9:16 area of a window the game draws into, centred, with bars on the other sides, so no
// aspect ratio stretches the art. All values are output pixels, origin top-left.
struct Letterbox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The largest area of the reference aspect that fits `outputWidth` x `outputHeight`.
    static Letterbox Fit(int outputWidth, int outputHeight);

    bool Contains(Vec2 outputPixel) const;
    // An output pixel (origin top-left) as a screen point of the viewport (origin bottom-left),
    // as Input reports it. Points in the bars map outside 0..width / 0..height.
    Vec2 ToScreen(Vec2 outputPixel) const;
    // Drawing scale of the reference canvas: viewport height / 1920.
    float scale() const;
};

}  // namespace engine
