#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A scroll view: dragging anywhere on it moves `content` inside `viewport` (give the viewport
// a RectMask2D so the content is clipped to it), on the enabled axes. Clamped keeps the
// content's edges from coming inside the viewport's (content smaller than the viewport sits
// at its top-left); after a release the content glides on and slows down when `inertia` is
// set. A drag that starts on a button inside scrolls and does not click. The mouse wheel moves
// it `scrollSensitivity` canvas units a notch (a list that only goes sideways takes the wheel's
// turn as sideways).
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rectangle when not set
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 120;    // canvas units per wheel notch
    UiEvent<Vec2> onValueChanged;     // the normalized position, when it moves

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }
    // 0 at the left / bottom end, 1 at the right / top end (both 0 when nothing to scroll).
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnDisable() override;

  private:
    RectTransform* View();
    // Canvas units the content must move by to satisfy the clamp.
    Vec2 ClampOffset();
    // Moves the content by a distance in canvas units.
    void MoveContent(Vec2 canvasDelta);
    Vec2 ContentPosition();
    float CanvasScale();

    bool dragging_ = false;
    Vec2 pointerStart_;  // canvas units
    Vec2 contentStart_;  // canvas units, the content's pivot
    Vec2 velocity_;      // canvas units per second
    Vec2 lastPosition_;
    bool hasLastPosition_ = false;
    Vec2 lastNormalized_;
    bool hasNormalized_ = false;
    // A list at rest under a tree where nothing moved needs no clamp or position this frame.
    bool AtRest() const;
    void NoteRest();
    uint64_t restStamp_ = 0;
    const RectTransform* restContent_ = nullptr;
    int restWidth_ = 0;
    int restHeight_ = 0;
};

}  // namespace engine
