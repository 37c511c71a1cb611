#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/SpriteMesh.h"
#include "engine/ui/ImageType.h"

namespace engine {

// Meshes of UI images in the element's own space (y up). Texture coordinates follow the
// position inside `rect` (origin top-left of the picture), so a part of the rectangle shows the
// same part of the picture.
class ImageMesh {
  public:
    static void Quad(const Rect& rect, std::vector<LocalVertex>& vertices,
                     std::vector<uint32_t>& indices);
    static void Filled(const Rect& rect, FillMethod method, float amount, int origin,
                       bool clockwise, std::vector<LocalVertex>& vertices,
                       std::vector<uint32_t>& indices);
    // `rect` without `hole` (up to four quads): a dimming overlay around a highlight.
    static void Around(const Rect& rect, const Rect& hole, std::vector<LocalVertex>& vertices,
                       std::vector<uint32_t>& indices);
    // The largest rectangle of the picture's aspect inside `rect`, placed by `pivot`.
    static Rect FitAspect(const Rect& rect, Vec2 pictureSize, Vec2 pivot);
};

}  // namespace engine
