#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "frontend/sdl/SdlHandles.h"

namespace frontend {

// Pictures as textures, by resource path. SVG art is rasterised at its viewBox size times the
// drawing scale (viewport height / 1920), so it stays crisp at any window size; a new scale
// drops the old rasters. PNG is loaded as it is. The grey variant is made on first use.
class TextureCache {
  public:
    // The renderer outlives the cache.
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void SetScale(float scale);
    float scale() const { return scale_; }

    // Null when the picture is missing or broken (logged once per path).
    SDL_Texture* Get(const std::string& resourcePath, bool grey);
    // Rasterises ahead of use (background scene loads).
    void Preload(const std::filesystem::path& file);
    size_t size() const { return textures_.size(); }
    // Drops every texture; pictures that failed stay failed.
    void Clear() { textures_.clear(); }

    // The picture as a surface in ARGB8888 at the given scale; throws FrontendError naming
    // the file.
    static SurfaceHandle Rasterise(const std::filesystem::path& file, float scale);
    // Replaces every pixel's colour by its luminance, keeping alpha.
    static void Desaturate(SDL_Surface& surface);

  private:
    struct Entry {
        TextureHandle normal;
        TextureHandle grey;
    };
    Entry* Load(const std::filesystem::path& file);
    const std::filesystem::path* FileOf(const std::string& resourcePath);

    SDL_Renderer* renderer_;
    float scale_ = 0.5f;
    std::map<std::filesystem::path, Entry> textures_;
    std::map<std::string, std::optional<std::filesystem::path>, std::less<>> files_;
    std::set<std::filesystem::path> failed_;
};

}  // namespace frontend
