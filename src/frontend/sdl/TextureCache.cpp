/*
 * Get finds the file for a resource path through FileOf and its texture through Load, and both
 * remember failures as well as results. Rasterise decodes a file and reports trouble as
 * FrontendError, which Load turns into a log line and null. The grey version is made from the file
 * when first asked for and kept beside the normal one. SetScale drops the textures, so a pointer
 * from Get must not be held across a change of scale.
 */
#include "frontend/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/SpriteError.h"
#include "frontend/sdl/FrontendError.h"
#include "frontend/sdl/ImageLibrary.h"

namespace frontend {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() = default;

void TextureCache::SetScale(float scale) {
    if (scale == scale_)
        return;
    scale_ = scale;
    // files_ and failed_ stay, so a file that failed before is not tried again at the new scale.
    textures_.clear();
}

SurfaceHandle TextureCache::Rasterise(const std::filesystem::path& file, float scale) {
    const ImageLibrary& image = ImageLibrary::Require(file.string() + ": cannot be drawn");
    SurfaceHandle raw;
    // Only an SVG is rasterised to the scale; other pictures load at their own size.
    if (file.extension() == ".svg") {
        engine::SpriteInfo info;
        try {
            info = engine::ImageHeader::ReadFile(file);
        } catch (const engine::SpriteError& e) {
            // Rethrown as the type that Load catches.
            throw FrontendError(e.what());
        }
        // A width of 10.4 at scale 1.5 gives 16 pixels; a tiny picture still gets 1.
        const int w = std::max(1, static_cast<int>(std::lround(info.size.x * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(info.size.y * scale)));
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (rw == nullptr)
            throw FrontendError(file.string() + ": cannot be read: " + SDL_GetError());
        raw.reset(image.LoadSizedSVG_RW(rw, w, h));
        // The SVG loader leaves the stream open, so it is closed here whether or not loading
        // worked.
        SDL_RWclose(rw);
    } else {
        raw.reset(image.Load(file.c_str()));
    }
    if (!raw)
        throw FrontendError(file.string() + ": cannot be drawn: " + SDL_GetError());
    // Desaturate's shifts depend on this one format.
    SurfaceHandle argb(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb)
        throw FrontendError(file.string() + ": cannot be converted: " + SDL_GetError());
    return argb;
}

void TextureCache::Desaturate(SDL_Surface& surface) {
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y) {
        // pitch is in bytes and may exceed 4 * w, so rows are stepped by it and not by the width.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                              static_cast<ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const Uint32 p = row[x];
            const Uint32 a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 256, so the result stays within 0 to 255: white stays 255 and
            // pure red becomes 76.
            const Uint32 l = (r * 77 + g * 150 + b * 29) >> 8;  // Rec. 601 weights
            row[x] = (a << 24) | (l << 16) | (l << 8) | l;
        }
    }
    SDL_UnlockSurface(&surface);
}

TextureCache::Entry* TextureCache::Load(const std::filesystem::path& file) {
    if (auto it = textures_.find(file); it != textures_.end())
        return &it->second;
    if (failed_.count(file) > 0)
        return nullptr;
    try {
        SurfaceHandle surface = Rasterise(file, scale_);
        TextureHandle texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (!texture)
            throw FrontendError(file.string() + ": no texture: " + SDL_GetError());
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        return &textures_.emplace(file, Entry{std::move(texture), nullptr}).first->second;
    } catch (const FrontendError& e) {
        // Remembered so that a bad file is decoded and logged once, not on every draw.
        failed_.insert(file);
        engine::Log::Error(e.what());
        return nullptr;
    }
}

const std::filesystem::path* TextureCache::FileOf(const std::string& resourcePath) {
    auto it = files_.find(resourcePath);
    if (it == files_.end()) {
        auto file = engine::Resources::Resolve(resourcePath);
        if (!file)
            engine::Log::Error("no picture at '" + resourcePath + "'");
        // Stored even when nothing was found, so a missing picture is looked up and logged once.
        it = files_.emplace(resourcePath, file).first;
    }
    return it->second ? &*it->second : nullptr;
}

SDL_Texture* TextureCache::Get(const std::string& resourcePath, bool grey) {
    const std::filesystem::path* file = FileOf(resourcePath);
    if (file == nullptr)
        return nullptr;
    Entry* entry = Load(*file);
    if (entry == nullptr)
        return nullptr;
    if (!grey)
        return entry->normal.get();
    if (!entry->grey) {
        // The normal texture's pixels are not kept in memory, so the file is decoded again.
        SurfaceHandle surface = Rasterise(*file, scale_);
        Desaturate(*surface);
        entry->grey.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (entry->grey)
            SDL_SetTextureBlendMode(entry->grey.get(), SDL_BLENDMODE_BLEND);
    }
    // Without a grey texture the coloured one stands in, and the next call tries again.
    return entry->grey ? entry->grey.get() : entry->normal.get();
}

void TextureCache::Preload(const std::filesystem::path& file) {
    Load(file);
}

}  // namespace frontend
