#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/TextAlignNames.h"
#include "engine/ui/Text.h"

namespace engine {

// The scene fields of a text; shared by Text and the game's texts derived from it.
template <class T>
void RegisterTextFields(ComponentType<T>& type) {
    type.Field("text", &T::text)
        .Field("fontSize", &T::fontSize)
        .Field("color", &T::color)
        .Field("raycastTarget", &T::raycastTarget)
        .Field("grey", &T::grey)
        .Enum("alignment", &T::alignment, TextAlignNames())
        .Field("wrap", &T::wrap)
        .Field("rich", &T::rich)
        .Field("lineSpacing", &T::lineSpacing);
}

}  // namespace engine
