/*
 * Registers the row layout with the fields layout groups share.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/ui/LayoutGroupFields.h"

namespace engine {

REGISTER_COMPONENT(HorizontalLayoutGroup) {
    RegisterLayoutGroupFields(type);
}

}  // namespace engine
