#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/TextureKey.h"

namespace engine {

struct SpriteInfo;

// What a renderer looks up by its picture's path every frame (header data, texture key), kept
// until the path or the metrics change.
class SpriteLookup {
  public:
    // Null when there is no picture at `path` (logged once per path by SpriteMetrics).
    const std::shared_ptr<const SpriteInfo>& Info(const std::string& path);
    TextureKey Texture(const std::string& path);
    // The texture of the path last asked about (Info or Texture), without comparing paths.
    TextureKey texture() const { return texture_; }

  private:
    void Sync(const std::string& path);

    std::string path_;
    std::shared_ptr<const SpriteInfo> info_;
    TextureKey texture_;
    uint64_t generation_ = 0;  // SpriteMetrics::Generation() never gives 0
};

}  // namespace engine
