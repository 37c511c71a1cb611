/*
 * Keeps what the front end reports in static fields, with this-frame edges apart from held state
 * so that BeginFrame can wipe the edges while a button or key stays held.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::BeginFrame() {
    for (int i = 0; i < 3; ++i) {
        down_[i] = false;
        up_[i] = false;
    }
    for (bool& k : keysDown_)
        k = false;
    inputString_.clear();
    scrollDelta_ = {};
}

void Input::PressMouse(int button) {
    if (!Valid(button))
        return;
    down_[button] = true;
    held_[button] = true;
}

void Input::ReleaseMouse(int button) {
    if (!Valid(button))
        return;
    up_[button] = true;
    held_[button] = false;
}

void Input::PressKey(KeyCode key) {
    keysDown_[static_cast<int>(key)] = true;
    keysHeld_[static_cast<int>(key)] = true;
}

// Keys record no release edge. A key pressed and released within one frame still shows in
// keysDown_ until the next BeginFrame.
void Input::ReleaseKey(KeyCode key) {
    keysHeld_[static_cast<int>(key)] = false;
}

void Input::Reset() {
    BeginFrame();
    for (bool& h : held_)
        h = false;
    for (bool& k : keysHeld_)
        k = false;
    touches_.clear();
    mousePosition_ = {};
    textInputActive_ = false;
}

}  // namespace engine
