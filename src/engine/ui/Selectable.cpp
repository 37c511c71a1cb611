/*
 * Keeps two pointer flags and turns them, together with the interactable state, into a tint and a
 * scale. The pointer handlers set the flags and refresh the tint at once. Update refreshes it
 * again, so a change in a canvas group above shows without any notice, and then steps the scale.
 * That order matters, as UpdateLook records the rest scale that StepScale multiplies.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
constexpr float kPressSeconds = 0.08f;  // time to reach the pressed size and back
}

// Walks up the parents only when one of the two epochs differs from the stored one; otherwise the
// cached list is returned.
const std::vector<const CanvasGroup*>& Selectable::GroupsAbove() const {
    if (groupsFor_ == CanvasGroup::epoch() && groupsHierarchy_ == Transform::hierarchyEpoch())
        return groups_;
    groups_.clear();
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        if (o->GetComponent<CanvasGroup>() == nullptr)
            continue;
        // Objects without a group add no null, so a null closes the groups of one object.
        o->ForEachComponent<CanvasGroup>(
            [&](const CanvasGroup* group) { groups_.push_back(group); });
        groups_.push_back(nullptr);
    }
    groupsFor_ = CanvasGroup::epoch();
    groupsHierarchy_ = Transform::hierarchyEpoch();
    return groups_;
}

bool Selectable::IsInteractable() const {
    if (!interactable)
        return false;
    // A group that ignores its parents ends the walk only at the next null, so the other groups on
    // its own object still count.
    bool stop = false;
    for (const CanvasGroup* group : GroupsAbove()) {
        if (group == nullptr) {
            if (stop)
                break;
            continue;
        }
        // A disabled group neither blocks nor stops the walk.
        if (!group->enabled())
            continue;
        if (!group->interactable)
            return false;
        stop = stop || group->ignoreParentGroups;
    }
    return true;
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    UpdateLook();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    pointerInside_ = true;
    UpdateLook();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    UpdateLook();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateLook();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateLook();
}

void Selectable::Awake() {
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UpdateLook();
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    // Returns to full size in one step instead of through StepScale.
    if (scaleFactor_ != 1) {
        scaleFactor_ = 1;
        transform().SetLocalScale(restScale_);
    }
    if (Graphic* g = targetGraphic.get())
        g->SetTint(normalColor);
}

void Selectable::Update() {
    UpdateLook();
    StepScale(Time::unscaledDeltaTime());
}

void Selectable::UpdateLook() {
    if (Graphic* g = targetGraphic.get()) {
        g->SetTint(!IsInteractable() ? disabledColor
                                     : (pressedLook() ? pressedColor : normalColor));
    }
    // Taken only at factor 1, since a scale read halfway through a press would be recorded already
    // shrunk.
    if (pressedLook() && scaleFactor_ == 1 && pressedScale != 1)
        restScale_ = transform().localScale();
}

void Selectable::StepScale(float seconds) {
    const float target = pressedLook() ? pressedScale : 1.0f;
    if (scaleFactor_ == target)
        return;
    // With pressedScale 0.9 this is 0.1 / 0.08 = 1.25 per second, so a frame of 0.016 s moves the
    // factor by 0.02.
    const float speed = std::abs(1 - pressedScale) / kPressSeconds;
    const float step = speed * std::max(seconds, 0.0f);
    // The min and max land exactly on the target, which the equality tests here and in UpdateLook
    // depend on.
    scaleFactor_ = scaleFactor_ < target ? std::min(target, scaleFactor_ + step)
                                         : std::max(target, scaleFactor_ - step);
    transform().SetLocalScale(
        {restScale_.x * scaleFactor_, restScale_.y * scaleFactor_, restScale_.z});
}

}  // namespace engine
