/*
 * Each overload pairs one SDL type with the SDL call that frees it; the handles never pass null
 * here.
 */
#include "frontend/sdl/SdlHandles.h"

#include <SDL.h>

namespace frontend {

void SdlDeleter::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}
void SdlDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}
void SdlDeleter::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}
void SdlDeleter::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}

}  // namespace frontend
