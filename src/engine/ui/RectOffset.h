#pragma once

namespace engine {

// Padding inside a layout group, in canvas units. Scene files write [left, right, top, bottom].
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

}  // namespace engine
