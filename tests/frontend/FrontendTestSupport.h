/*
 * Shared helpers for the frontend tests: a temporary asset folder that serves as the global
 * resource root while it lives, and a reader for single surface pixels.
 */
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"

namespace fronttest {

// A scratch asset folder, made the resource root for the fixture's lifetime.
class ScratchAssets {
  public:
    ScratchAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "acorn-fe-XXXXXX");
        // mkdtemp replaces the trailing X's in place, so the name of the folder is known after
        // this call.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed for " + pattern);
        root_ = pattern;
        previous_ = engine::Resources::root();
        engine::Resources::SetRoot(root_);
    }
    ~ScratchAssets() {
        // The old root comes back before the folder is deleted, so the global root does not point
        // at a missing folder.
        engine::Resources::SetRoot(previous_);
        // With an error code, remove_all reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would delete the same folder a second time and restore the root too early.
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    std::filesystem::path Write(const std::string& relative, const std::string& text) {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

struct Rgb {
    int r, g, b;
};

// The point must lie inside the surface; there is no bounds check. Rows are stepped by pitch
// because they may be padded, and the bytes are copied because a pixel need not be aligned for a
// 32-bit read.
inline Rgb PixelAt(SDL_Surface* s, int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    SDL_LockSurface(s);
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 p = 0;
    std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGB(p, s->format, &r, &g, &b);
    SDL_UnlockSurface(s);
    return {r, g, b};
}

}  // namespace fronttest
