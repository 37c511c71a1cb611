/*
 * Answers whether a screen point hits this object: not inside the target's rectangle, but
 * everywhere else.
 */
#include "game/tutorial/EventPenetrate.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(EventPenetrate) {
    type.Field("target", &EventPenetrate::target);
}

bool EventPenetrate::IsRaycastLocationValid(engine::Vec2 sp) const {
    engine::Image* image = target.get();
    // Without a target there is no hole, so the whole object catches touches.
    if (image == nullptr)
        return true;
    auto* rect = image->GetComponent<engine::RectTransform>();
    if (rect == nullptr)
        return true;
    return !rect->ContainsScreenPoint(sp);
}
