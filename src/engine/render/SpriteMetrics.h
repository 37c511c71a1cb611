#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/render/SpriteInfo.h"

namespace engine {

// Sizes and pivots of pictures by resource path ("Textures/Floor/hall_bg"), read once from the
// file heads and kept. SpriteRenderer and the UI size their quads with it.
class SpriteMetrics {
  public:
    // Throws SpriteError naming the path when the picture is missing or unreadable.
    static std::shared_ptr<const SpriteInfo> Get(std::string_view resourcePath);
    // Null when missing or unreadable; the problem is logged once per path.
    static std::shared_ptr<const SpriteInfo> Find(std::string_view resourcePath);
    static void Clear();
    // Rises whenever what Find would answer may have changed (Clear, another asset root);
    // never 0, so a cache holding 0 is empty.
    static uint64_t Generation();
};

}  // namespace engine
