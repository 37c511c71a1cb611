#include "frontend/sdl/FrameLimiter.h"

#include <SDL.h>

namespace frontend {

void FrameLimiter::Wait(int fps) {
    if (fps <= 0)
        fps = 60;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / static_cast<uint64_t>(fps);
    uint64_t now = SDL_GetPerformanceCounter();
    if (next_ == 0 || now > next_ + period)
        next_ = now;
    next_ += period;
    while (now < next_) {
        const uint64_t ms = (next_ - now) * 1000 / frequency;
        SDL_Delay(ms > 1 ? static_cast<Uint32>(ms - 1) : 0);
        now = SDL_GetPerformanceCounter();
    }
}

}  // namespace frontend
