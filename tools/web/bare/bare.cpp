// The yardstick for the page's size and start-up time: SDL2 alone, built with the game's flags,
// drawing one colour per browser frame.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>

namespace {
SDL_Renderer* renderer = nullptr;
int frames = 0;

void Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    SDL_SetRenderDrawColor(renderer, 125, 191, 114, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (frames++ == 0)
        std::printf("first frame after %.0f ms\n", emscripten_get_now());
}
}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr)
        return 1;
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
