#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

// The scene fields every selectable shares; included by the widgets' registrations only.
template <class T>
void RegisterSelectableFields(ComponentType<T>& type) {
    type.Field("interactable", &T::interactable)
        .Field("targetGraphic", &T::targetGraphic)
        .Field("normalColor", &T::normalColor)
        .Field("pressedColor", &T::pressedColor)
        .Field("disabledColor", &T::disabledColor)
        .Field("pressedScale", &T::pressedScale);
}

}  // namespace engine
