#pragma once

namespace engine {

// The portrait phone the art is drawn for. Art sizes are pixels of this canvas; the world is
// 100 of them per unit.
struct ReferenceCanvas {
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;
    static constexpr float kPixelsPerUnit = 100;
    static constexpr float kAspect = static_cast<float>(kWidth) / kHeight;
};

}  // namespace engine
