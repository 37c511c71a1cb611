#pragma once

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"

// The bot's finger: feeds engine::Input the way the front end would, a press in one frame and
// the release at the same spot in the next, so the UI and the floor see an ordinary tap. A drag
// presses, moves in steps over several frames and holds still a few more before it lets go, so a
// scroll view stops where the finger stopped; a key goes down in one frame and up in the next.
class TapDriver {
  public:
    static constexpr int kDragSteps = 12;
    static constexpr int kHoldSteps = 6;

    // Call once a frame before the engine step: releases a press of the frame before, or moves
    // a drag on. True while the finger is down (nothing new may start).
    bool Step();
    bool busy() const { return phase_ != Phase::Up; }

    void Tap(engine::Vec2 screen);
    void Drag(engine::Vec2 from, engine::Vec2 to);
    void Key(engine::KeyCode key);

  private:
    enum class Phase { Up, Pressed, Dragging, KeyDown };

    Phase phase_ = Phase::Up;
    engine::Vec2 at_;
    engine::Vec2 from_;
    engine::Vec2 to_;
    int step_ = 0;
    engine::KeyCode key_ = engine::KeyCode::Escape;
};
