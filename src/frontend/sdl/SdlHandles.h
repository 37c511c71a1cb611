/*
 * Lets unique_ptr own SDL objects through one stateless deleter, overloaded by pointer type. The
 * SDL structs are only forward declared, so no SDL header is pulled in. Texture handles must go
 * before their renderer.
 */
#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace frontend {

// Owning handles for SDL objects.
struct SdlDeleter {
    void operator()(SDL_Renderer* r) const;
    void operator()(SDL_Surface* s) const;
    void operator()(SDL_Texture* t) const;
    void operator()(SDL_Window* w) const;
};
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;

}  // namespace frontend
