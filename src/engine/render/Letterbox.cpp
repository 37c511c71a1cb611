/*
 * Fits the largest centred area of the reference aspect into an output and converts output pixels
 * to points of that area; a non-positive output size gives an all-zero box.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ReferenceCanvas.h"

namespace engine {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
    Letterbox box;
    if (outputWidth <= 0 || outputHeight <= 0)
        return box;
    // Integer cross-multiplication keeps exact 9:16 windows free of a one-pixel bar.
    const long long w = outputWidth;
    const long long h = outputHeight;
    // True when the output is at least as wide as the reference shape, so height is the limit. For
    // 1920 x 1080 the width is 1080 * 1080 / 1920 = 607.5, rounded to 608, and x is (1920 - 608) /
    // 2 = 656.
    if (w * ReferenceCanvas::kHeight >= h * ReferenceCanvas::kWidth) {
        box.height = outputHeight;
        box.width = static_cast<int>(std::lround(static_cast<double>(h) * ReferenceCanvas::kWidth /
                                                 ReferenceCanvas::kHeight));
    } else {
        box.width = outputWidth;
        box.height = static_cast<int>(std::lround(
            static_cast<double>(w) * ReferenceCanvas::kHeight / ReferenceCanvas::kWidth));
    }
    box.width = std::clamp(box.width, 1, outputWidth);
    box.height = std::clamp(box.height, 1, outputHeight);
    box.x = (outputWidth - box.width) / 2;
    box.y = (outputHeight - box.height) / 2;
    return box;
}

bool Letterbox::Contains(Vec2 p) const {
    // Right and bottom edges are exclusive.
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
}

Vec2 Letterbox::ToScreen(Vec2 p) const {
    // Flips y: with y 0 and height 1080, output y 100 becomes 980.
    return {p.x - static_cast<float>(x), static_cast<float>(y + height) - p.y};
}

float Letterbox::scale() const {
    return static_cast<float>(height) / ReferenceCanvas::kHeight;
}

}  // namespace engine
