#pragma once

#include <functional>

#include "engine/input/PointerEvent.h"

namespace engine {

class BoxCollider2D;

// Turns the pointer into press / release / tap on world colliders, in Engine::Phase::Pointer.
// The pointer is the first touch while there is any (single-touch play), else mouse button 0.
//
// Every frame the UI handler sees the pointer first; when it answers true (the UI took it)
// a press does not reach the world and a release gives no tap. A press that reached a
// collider always gets its release, so pressed looks can be undone.
//
// Installed in the current Engine on first use: the first enabled BoxCollider2D, or a call
// below. Its state belongs to that Engine.
class PointerRouter {
  public:
    using UiHandler = std::function<bool(const PointerEvent&)>;

    static void Install();
    // The UI toolkit's hit test and dispatch; replaces the one before (nullptr removes it).
    static void SetUiHandler(UiHandler handler);
    // The UI took the pointer this frame (answered by the UI handler in the pointer phase).
    static bool IsPointerOverUI();
    // The collider a press is holding, or nullptr.
    static BoxCollider2D* pressed();
};

}  // namespace engine
