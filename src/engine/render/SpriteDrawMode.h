#pragma once

namespace engine {

// Simple: the picture at its own size times the object's scale. Sliced: drawn at
// SpriteRenderer::size (world units), keeping the picture's slice border.
enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

}  // namespace engine
