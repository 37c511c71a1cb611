#pragma once

#include <map>

#include "engine/input/PointerEvent.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

// Turns pointer steps into UI events on the topmost raycast target and its parents:
//  - press: down to the nearest handler up the hierarchy; that object (or, without one, the
//    nearest click handler) gets the release and maybe the click; the nearest drag handler is
//    told a drag may start;
//  - move: enter / exit as the pointer crosses objects; past the drag threshold the drag
//    handler gets begin-drag and drags, and a pressed object that is not the dragged one gets
//    its release at once and no click (a button inside a scroll view scrolls, not clicks);
//  - release: up to the pressed object, click when released over the same click handler,
//    end-drag to the dragged one. A touch leaves everything when it lifts;
//  - the mouse wheel: to the nearest scroll handler up from the object under the pointer.
class EventSystem {
  public:
    // Distance the pointer moves before a press becomes a drag, in reference pixels.
    static constexpr float kDragThreshold = 20;

    // One pointer step. True when the UI takes it: a press on a raycast target, and every
    // step of a press that began on one; the world must not see it.
    bool Process(const PointerEvent& event);
    // The last step was over the UI or belonged to a press the UI took.
    bool overUi() const { return overUi_; }
    // The pointer's state (null before its first step).
    const PointerEventData* pointer(int pointerId) const;
    // Drops every press and drag without sending anything (scene changes).
    void Reset() { pointers_.clear(); }

  private:
    void Press(PointerEventData& data, GameObject* hit);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, GameObject* hit, bool canceled);
    void UpdateHover(PointerEventData& data, GameObject* hit);
    float DragThresholdPixels() const;

    std::map<int, PointerEventData> pointers_;
    bool overUi_ = false;
};

}  // namespace engine
