#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/SpriteInfo.h"

namespace engine {

// A vertex in a picture's own space (y up, origin at the pivot) with its texture coordinate
// (origin at the picture's top-left, as textures are stored).
struct LocalVertex {
    Vec2 position;
    Vec2 uv;
};

// Quads for a picture drawn at `size` (in the caller's units) around its pivot. Sprite renderers
// and UI images share these; the caller maps the positions to the screen.
class SpriteMesh {
  public:
    // One quad; corners top-left, top-right, bottom-right, bottom-left.
    static void Simple(Vec2 size, Vec2 pivot, std::vector<LocalVertex>& vertices,
                       std::vector<uint32_t>& indices);
    // Nine quads keeping the picture's slice border at `unitsPerPixel` caller units per
    // reference pixel; borders shrink evenly when `size` is smaller than they are. Pictures
    // without a border fall back to Simple.
    static void Sliced(Vec2 size, Vec2 pivot, const SpriteInfo& info, float unitsPerPixel,
                       std::vector<LocalVertex>& vertices, std::vector<uint32_t>& indices);
};

}  // namespace engine
