#pragma once

#include <string>
#include <string_view>

namespace engine {

// A texture's resource path, kept once for the whole run: draw items and the renderers that
// make them hold the key instead of copying the path every frame. Equal paths give equal keys.
class TextureKey {
  public:
    TextureKey() = default;  // no texture: untextured (white) triangles
    static TextureKey Of(std::string_view path);

    const std::string& path() const { return *path_; }
    bool empty() const { return path_->empty(); }
    bool operator==(const TextureKey& other) const { return path_ == other.path_; }

  private:
    static inline const std::string kNone;
    explicit TextureKey(const std::string* path) : path_(path) {}

    const std::string* path_ = &kNone;
};

}  // namespace engine
