/*
 * Turns raw pointer events into enter, exit, down, up, click, drag and scroll calls on UI objects.
 * Process keeps one PointerEventData per pointer id, raycasts for the object under it and hands
 * both to Press, Move, Release and UpdateHover. What Press stores (the pressed object, the drag
 * target, the start position) decides what Move and Release do later. overUi_ holds the answer to
 * whether the UI has the pointer, and Process returns it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/ReferenceCanvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

namespace {
// The object itself counts, so moving from a child to its parent finds the parent as common and
// does not enter it again.
bool IsSelfOrAncestor(const GameObject* candidate, const GameObject* of) {
    for (const GameObject* o = of; o != nullptr; o = o->parent()) {
        if (o == candidate)
            return true;
    }
    return false;
}
}  // namespace

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// The threshold is meant for the reference height and scales with the screen; at half that height
// it is halved, but not below 4 pixels.
float EventSystem::DragThresholdPixels() const {
    const float scale = static_cast<float>(Screen::height()) / ReferenceCanvas::kHeight;
    return std::max(4.0f, kDragThreshold * scale);
}

bool EventSystem::Process(const PointerEvent& event) {
    // Read before the lookup below, which creates the entry for a new pointer.
    const bool known = pointers_.count(event.pointerId) > 0;
    PointerEventData& data = pointers_[event.pointerId];
    // A resting mouse over the same spot: nothing to press or drag, so no need to look again
    // every frame (a window opening under it is hovered once the mouse moves).
    const bool scrolled = event.scrollDelta.x != 0 || event.scrollDelta.y != 0;
    if (known && event.kind == PointerEvent::Kind::Hover && !data.pressed && !scrolled &&
        event.screenPosition.x == data.position.x && event.screenPosition.y == data.position.y) {
        data.delta = {};
        return overUi_;
    }
    data.pointerId = event.pointerId;
    // A new pointer has no earlier position, so its first delta is zero rather than a jump.
    data.delta = known ? event.screenPosition - data.position : Vec2{};
    data.position = event.screenPosition;
    GameObject* hit = UiRaycaster::Raycast(event.screenPosition).gameObject;
    data.pointerCurrentRaycast = hit;

    switch (event.kind) {
        case PointerEvent::Kind::Hover:
            // A hover while still pressed means the release was missed; it ends as canceled, so no
            // click fires.
            if (data.pressed)
                Release(data, hit, true);
            UpdateHover(data, hit);
            overUi_ = hit != nullptr;
            break;
        case PointerEvent::Kind::Down:
            if (data.pressed)
                Release(data, hit, true);  // a release we never saw
            UpdateHover(data, hit);
            Press(data, hit);
            overUi_ = hit != nullptr;
            break;
        case PointerEvent::Kind::Held:
            UpdateHover(data, hit);
            if (data.pressed) {
                Move(data);
                // A held pointer belongs to where its press began: one pressed on the world stays
                // off the UI even while passing over a button.
                overUi_ = data.pressStartedOnUi;
            } else {
                overUi_ = hit != nullptr;
            }
            break;
        case PointerEvent::Kind::Up: {
            // Taken before Release, which clears both flags.
            const bool took = data.pressed && data.pressStartedOnUi;
            if (data.pressed)
                Release(data, hit, event.canceled);
            // Pointers with ids from 0 up stop hovering once released; negative ids keep their
            // hover.
            if (event.pointerId >= 0)
                UpdateHover(data, nullptr);
            overUi_ = took || hit != nullptr;
            break;
        }
    }
    data.scrollDelta = event.scrollDelta;
    if (scrolled)
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, &IScrollHandler::OnScroll, data);
    return overUi_;
}

void EventSystem::Press(PointerEventData& data, GameObject* hit) {
    data.pressed = true;
    data.dragging = false;
    data.eligibleForClick = true;
    data.pressStartedOnUi = hit != nullptr;
    data.pressPosition = data.position;
    GameObject* target = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, &IPointerDownHandler::OnPointerDown, data);
    // When nothing takes the down event, the click handler stands in, so a control that only
    // handles clicks can still be pressed.
    if (target == nullptr)
        target = ExecuteEvents::FindHandler<IPointerClickHandler>(hit);
    data.pointerPress = target;
    data.rawPointerPress = hit;
    data.pointerDrag = ExecuteEvents::FindHandler<IDragHandler>(hit);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.get(), &IInitializePotentialDragHandler::OnInitializePotentialDrag, data);
}

void EventSystem::Move(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (drag == nullptr)
        return;
    // Measured from the press position, not per event: with a threshold of 4, two steps of 3
    // pixels the same way start a drag at 6.
    if (!data.dragging &&
        Vec2::Distance(data.position, data.pressPosition) >= DragThresholdPixels()) {
        data.dragging = true;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, &IBeginDragHandler::OnBeginDrag, data);
        GameObject* press = data.pointerPress.get();
        // A drag target other than the pressed object takes the press over, as when a list scrolls
        // under a button: the button gets its up call and loses the click. If both are the same
        // object, it keeps the press.
        if (press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, &IPointerUpHandler::OnPointerUp, data);
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    // The target is fetched again, since the handlers called above receive data and may have
    // changed it. A pointer held still sends no OnDrag.
    if (data.dragging && (data.delta.x != 0 || data.delta.y != 0))
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), &IDragHandler::OnDrag, data);
}

// Calls up, then click, then end drag, and clears the press state last so that the handlers still
// see it. pointerEnter is left alone, as hovering outlasts a press.
void EventSystem::Release(PointerEventData& data, GameObject* hit, bool canceled) {
    GameObject* press = data.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, &IPointerUpHandler::OnPointerUp, data);
    GameObject* clickHandler = ExecuteEvents::FindHandler<IPointerClickHandler>(hit);
    // The click needs the release to find the same handler as the press: pressing one button and
    // letting go over another clicks neither.
    if (!canceled && press != nullptr && press == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, &IPointerClickHandler::OnPointerClick,
                                                     data);
    }
    if (data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), &IEndDragHandler::OnEndDrag,
                                                data);
    }
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pressStartedOnUi = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

// Exits run from the old object upwards, then enters from the new one upwards, both stopping below
// their nearest common ancestor. Moving between two children of a panel exits one and enters the
// other, while the panel hears nothing. Without a common ancestor, or with either end null, the
// chains run to the root.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* hit) {
    GameObject* old = data.pointerEnter.get();
    if (old == hit)
        return;
    GameObject* common = nullptr;
    for (GameObject* o = hit; o != nullptr && old != nullptr; o = o->parent()) {
        if (IsSelfOrAncestor(o, old)) {
            common = o;
            break;
        }
    }
    for (GameObject* o = old; o != nullptr && o != common; o = o->parent())
        ExecuteEvents::Execute<IPointerExitHandler>(o, &IPointerExitHandler::OnPointerExit, data);
    // Set between the two loops, so exit handlers still see the old object and enter handlers the
    // new one.
    data.pointerEnter = hit;
    for (GameObject* o = hit; o != nullptr && o != common; o = o->parent())
        ExecuteEvents::Execute<IPointerEnterHandler>(o, &IPointerEnterHandler::OnPointerEnter,
                                                     data);
}

}  // namespace engine
