#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "engine/core/Vec2.h"
#include "engine/input/Touch.h"
#include "engine/render/Letterbox.h"

union SDL_Event;

namespace frontend {

// Turns SDL events into engine::Input: mouse and touch positions as bottom-left pixels of the
// letterboxed viewport, Escape / Backspace / the phone's back key as the back key (Escape), the
// wheel as Input's scroll. The mouse events SDL makes up from touches (and the touches it makes
// up from the mouse) are dropped, so one tap is never seen twice; a finger that goes down and up
// within one frame is held for that frame and lifted in the next, so the tap is not lost.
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

    // An event SDL made up from another kind of pointer.
    static bool MadeUp(const SDL_Event& event);

  private:
    int FreeFingerId() const;

    engine::Letterbox box_;
    engine::Vec2 outputSize_{540, 960};
    engine::Vec2 pixelsPerPoint_{1, 1};
    std::map<int64_t, engine::Touch> touches_;  // by SDL finger
    std::set<int64_t> liftNextFrame_;
};

}  // namespace frontend
