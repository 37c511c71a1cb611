#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Vec2.h"
#include "engine/input/Touch.h"
#include "engine/render/Letterbox.h"

union SDL_Event;

namespace frontend {

// Turns SDL events into engine::Input: mouse and touch positions as bottom-left pixels of the
// letterboxed viewport, Escape / Backspace / the phone's back key as the back key (Escape).
class SdlInput {
  public:
    // `pixelsPerPoint`: output pixels per window coordinate (above 1 on high-DPI screens).
    void SetMapping(const engine::Letterbox& box, engine::Vec2 outputSize,
                    engine::Vec2 pixelsPerPoint);
    // Before the frame's events: clears this-frame flags, ends finished touches.
    void BeginFrame();
    void Handle(const SDL_Event& event);
    // After the events: hands the touches to engine::Input.
    void EndFrame();

    // A window coordinate (points) as a screen point.
    engine::Vec2 ToScreen(engine::Vec2 windowPoint) const;

  private:
    int FreeFingerId() const;

    engine::Letterbox box_;
    engine::Vec2 outputSize_{540, 960};
    engine::Vec2 pixelsPerPoint_{1, 1};
    std::map<int64_t, engine::Touch> touches_;  // by SDL finger
};

}  // namespace frontend
