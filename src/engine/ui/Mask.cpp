/*
 * Makes Mask loadable from scene files, with showMaskGraphic as its field.
 */
#include "engine/ui/Mask.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(Mask) {
    type.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace engine
