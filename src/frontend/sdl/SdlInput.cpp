/*
 * Events pass through Handle between BeginFrame and EndFrame: BeginFrame ages the touches left
 * from the last frame, Handle writes mouse, keys and text straight into engine::Input but gathers
 * fingers in touches_, and EndFrame publishes these as one list. SetMapping has to supply the
 * current layout first, since mouse and finger positions both go through box_. Mouse positions
 * arrive in window points and finger positions as fractions, so each has its own scaling to output
 * pixels.
 */
#include "frontend/sdl/SdlInput.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Input.h"

namespace frontend {

namespace {
// The numbers differ from SDL's own (left 1, middle 2, right 3), so they cannot be passed through;
// a button other than these three gives -1.
int MouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// On false `out` is left unset, so test the result before reading it. Scancodes stand for key
// positions, so the keyboard layout does not matter.
bool Key(SDL_Scancode code, engine::KeyCode& out) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            out = engine::KeyCode::Escape;
            return true;
        case SDL_SCANCODE_BACKSPACE:
            out = engine::KeyCode::Backspace;
            return true;
        case SDL_SCANCODE_RETURN:
            out = engine::KeyCode::Return;
            return true;
        case SDL_SCANCODE_SPACE:
            out = engine::KeyCode::Space;
            return true;
        case SDL_SCANCODE_LEFT:
            out = engine::KeyCode::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            out = engine::KeyCode::Right;
            return true;
        case SDL_SCANCODE_UP:
            out = engine::KeyCode::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            out = engine::KeyCode::Down;
            return true;
        case SDL_SCANCODE_F1:
            out = engine::KeyCode::F1;
            return true;
        default:
            return false;
    }
}
}  // namespace

void SdlInput::SetMapping(const engine::Letterbox& box, engine::Vec2 outputSize,
                          engine::Vec2 pixelsPerPoint) {
    // Touches already held keep positions worked out with the old mapping until their next event.
    box_ = box;
    outputSize_ = outputSize;
    pixelsPerPoint_ = pixelsPerPoint;
}

engine::Vec2 SdlInput::ToScreen(engine::Vec2 p) const {
    // With 2 pixels per point, window point (100, 50) becomes output pixel (200, 100) before the
    // letterbox converts it.
    return box_.ToScreen({p.x * pixelsPerPoint_.x, p.y * pixelsPerPoint_.y});
}

int SdlInput::FreeFingerId() const {
    // The lowest id not in use, as phones number their fingers.
    for (int id = 0;; ++id) {
        // With ids 0 and 2 held this gives 1. The search ends because n touches can block at most
        // n ids.
        bool used = false;
        for (const auto& [key, t] : touches_)
            used = used || t.fingerId == id;
        if (!used)
            return id;
    }
}

void SdlInput::BeginFrame() {
    engine::Input::BeginFrame();
    for (auto it = touches_.begin(); it != touches_.end();) {
        engine::Touch& t = it->second;
        // The last EndFrame has already published this final phase, so the touch can go now;
        // erased any sooner, its lift would never reach the game.
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
            it = touches_.erase(it);
            continue;
        }
        // erase returns 1 for a finger whose lift was put off, so one call both tests and clears
        // the mark. Other touches rest as Stationary until an event of this frame moves them.
        t.phase = liftNextFrame_.erase(it->first) > 0 ? engine::TouchPhase::Ended
                                                      : engine::TouchPhase::Stationary;
        t.deltaPosition = {};
        ++it;
    }
}

bool SdlInput::MadeUp(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            return e.motion.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEWHEEL:
            return e.wheel.which == SDL_TOUCH_MOUSEID;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return e.tfinger.touchId == SDL_MOUSE_TOUCHID;
        default:
            return false;
    }
}

void SdlInput::Handle(const SDL_Event& e) {
    if (MadeUp(e))
        return;
    switch (e.type) {
        case SDL_QUIT:
            engine::Application::Quit();
            break;
        case SDL_MOUSEMOTION:
            engine::Input::SetMousePosition(
                ToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The position goes in before the press or release, so a click counts where it
            // happened even if no motion event came first.
            engine::Input::SetMousePosition(
                ToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            const int button = MouseButton(e.button.button);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                engine::Input::PressMouse(button);
            else
                engine::Input::ReleaseMouse(button);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports both axes with the opposite sign; this turns them back.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            engine::Input::AddMouseScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are fractions of the window.
            const engine::Vec2 p =
                box_.ToScreen({e.tfinger.x * outputSize_.x, e.tfinger.y * outputSize_.y});
            const int64_t key = static_cast<int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                engine::Touch t;
                t.fingerId = FreeFingerId();
                t.position = p;
                t.phase = engine::TouchPhase::Began;
                touches_[key] = t;
                break;
            }
            auto it = touches_.find(key);
            // A motion or lift of a finger with no recorded press is ignored.
            if (it == touches_.end())
                break;
            engine::Touch& t = it->second;
            // Added up, not assigned: motions of 3 and then 4 pixels within one frame give a delta
            // of 7. BeginFrame sets it back to zero.
            t.deltaPosition += p - t.position;
            t.position = p;
            // Began has to last until EndFrame, or the game would miss the press. So a motion in
            // the same frame changes only position and delta, and a lift is parked for the next
            // BeginFrame.
            if (e.type == SDL_FINGERUP && t.phase == engine::TouchPhase::Began)
                liftNextFrame_.insert(key);
            else if (e.type == SDL_FINGERUP)
                t.phase = engine::TouchPhase::Ended;
            else if (t.phase != engine::TouchPhase::Began)
                t.phase = engine::TouchPhase::Moved;
            break;
        }
        case SDL_TEXTINPUT:
            engine::Input::AddInputString(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            engine::KeyCode key;
            if (!Key(e.key.keysym.scancode, key))
                break;
            const bool down = e.type == SDL_KEYDOWN;
            // Auto-repeat is dropped, so a held key counts as one press.
            if (down && e.key.repeat != 0)
                break;
            // Backspace is also the back key, as the phone's back button arrives as Escape.
            // Not while a text field takes the typing.
            const bool back =
                key == engine::KeyCode::Backspace && !engine::Input::textInputActive();
            if (down) {
                engine::Input::PressKey(key);
                if (back)
                    engine::Input::PressKey(engine::KeyCode::Escape);
            } else {
                engine::Input::ReleaseKey(key);
                if (back)
                    engine::Input::ReleaseKey(engine::KeyCode::Escape);
            }
            break;
        }
        default:
            break;
    }
}

void SdlInput::EndFrame() {
    // The list is rebuilt whole each frame, so a touch erased in BeginFrame is gone from Input
    // too. Map order keeps held fingers in a steady order.
    std::vector<engine::Touch> list;
    list.reserve(touches_.size());
    for (const auto& [key, t] : touches_)
        list.push_back(t);
    engine::Input::SetTouches(std::move(list));
}

}  // namespace frontend
