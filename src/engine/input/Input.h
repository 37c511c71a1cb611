#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// Pointer, touch and key state of the current frame. Screen pixels, origin bottom-left.
// The front end feeds it between frames; game code reads it.
class Input {
  public:
    static Vec2 mousePosition() { return mousePosition_; }
    static bool GetMouseButtonDown(int button) { return Valid(button) && down_[button]; }
    static bool GetMouseButton(int button) { return Valid(button) && held_[button]; }
    static bool GetMouseButtonUp(int button) { return Valid(button) && up_[button]; }
    static int touchCount() { return static_cast<int>(touches_.size()); }
    static Touch GetTouch(int index) { return touches_.at(static_cast<size_t>(index)); }
    static bool GetKeyDown(KeyCode key) { return keysDown_[static_cast<int>(key)]; }
    static bool GetKey(KeyCode key) { return keysHeld_[static_cast<int>(key)]; }
    // The mouse wheel's turn this frame in notches: y > 0 away from the player, x > 0 right.
    static Vec2 mouseScrollDelta() { return scrollDelta_; }
    static bool multiTouchEnabled;
    // Text typed this frame (UTF-8), as the system's text input delivers it.
    static const std::string& inputString() { return inputString_; }
    // A text field has the focus: the front end runs the system's text input (and the
    // on-screen keyboard where there is one), and Backspace edits instead of going back.
    static bool textInputActive() { return textInputActive_; }
    static void SetTextInputActive(bool active) { textInputActive_ = active; }

    // Front end side.
    static void BeginFrame();  // clears this-frame flags; call before feeding events
    static void SetMousePosition(Vec2 position) { mousePosition_ = position; }
    static void PressMouse(int button);
    static void ReleaseMouse(int button);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void AddMouseScroll(Vec2 notches) { scrollDelta_ += notches; }
    static void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    static void Reset();
    static void AddInputString(std::string_view text) { inputString_ += text; }

  private:
    static bool Valid(int button) { return button >= 0 && button < 3; }
    static inline Vec2 mousePosition_{};
    static inline bool down_[3] = {};
    static inline bool held_[3] = {};
    static inline bool up_[3] = {};
    static inline bool keysDown_[static_cast<int>(KeyCode::Count)] = {};
    static inline bool keysHeld_[static_cast<int>(KeyCode::Count)] = {};
    static inline std::vector<Touch> touches_;
    static inline std::string inputString_;
    static inline bool textInputActive_ = false;
    static inline Vec2 scrollDelta_{};
};

inline bool Input::multiTouchEnabled = true;

}  // namespace engine
