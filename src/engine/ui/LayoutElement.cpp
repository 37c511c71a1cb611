/*
 * Exposes the layout overrides as component fields; LayoutGroup reads them when choosing and
 * sizing its children.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(LayoutElement) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace engine
