/*
 * Spreads one gesture over several frames of mouse or key input. Tap, Drag and Key send the press
 * at once and set phase_, and Step plays the rest until it is back at Up. They do not look at
 * phase_ themselves, so a caller starts one only while busy() is false.
 */
#include "game/debug/TapDriver.h"

#include <algorithm>

#include "engine/input/Input.h"

bool TapDriver::Step() {
    switch (phase_) {
        case Phase::Up:
            return false;
        case Phase::Pressed:
            engine::Input::SetMousePosition(at_);
            engine::Input::ReleaseMouse(0);
            phase_ = Phase::Up;
            // Still true on the release frame, so the next press cannot fall into the same frame.
            return true;
        case Phase::KeyDown:
            engine::Input::ReleaseKey(key_);
            phase_ = Phase::Up;
            return true;
        case Phase::Dragging: {
            ++step_;
            // Call 6 puts the finger halfway, call 12 at to_; f then stays 1 through the hold, and
            // call 18 lets go.
            const float f = static_cast<float>(std::min(step_, kDragSteps)) / kDragSteps;
            at_ = from_ + (to_ - from_) * f;
            engine::Input::SetMousePosition(at_);
            if (step_ >= kDragSteps + kHoldSteps) {
                engine::Input::ReleaseMouse(0);
                phase_ = Phase::Up;
            }
            return true;
        }
    }
    return false;
}

void TapDriver::Tap(engine::Vec2 screen) {
    at_ = screen;
    engine::Input::SetMousePosition(at_);
    engine::Input::PressMouse(0);
    phase_ = Phase::Pressed;
}

void TapDriver::Drag(engine::Vec2 from, engine::Vec2 to) {
    from_ = from;
    to_ = to;
    at_ = from;
    step_ = 0;
    engine::Input::SetMousePosition(at_);
    engine::Input::PressMouse(0);
    phase_ = Phase::Dragging;
}

void TapDriver::Key(engine::KeyCode key) {
    key_ = key;
    engine::Input::PressKey(key);
    phase_ = Phase::KeyDown;
}
