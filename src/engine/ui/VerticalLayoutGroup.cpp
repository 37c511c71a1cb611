/*
 * Registers the column layout as a component, giving it the fields that RegisterLayoutGroupFields
 * sets up.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/ui/LayoutGroupFields.h"

namespace engine {

REGISTER_COMPONENT(VerticalLayoutGroup) {
    RegisterLayoutGroupFields(type);
}

}  // namespace engine
