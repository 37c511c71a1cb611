/*
 * Caches the header data and texture key of one path, refreshing them in Sync when the path or the
 * metrics generation differs.
 */
#include "engine/render/SpriteLookup.h"

#include "engine/render/SpriteMetrics.h"

namespace engine {

const std::shared_ptr<const SpriteInfo>& SpriteLookup::Info(const std::string& path) {
    Sync(path);
    return info_;
}

TextureKey SpriteLookup::Texture(const std::string& path) {
    Sync(path);
    return texture_;
}

void SpriteLookup::Sync(const std::string& path) {
    const uint64_t generation = SpriteMetrics::Generation();
    if (generation_ == generation && path_ == path)
        return;
    // A new generation alone leaves the key as it is; generation 0 marks the first call.
    if (path_ != path || generation_ == 0)
        texture_ = TextureKey::Of(path);
    info_ = SpriteMetrics::Find(path);
    path_ = path;
    generation_ = generation;
}

}  // namespace engine
