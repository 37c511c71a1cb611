/*
 * Registers RectMask2D for scene files with no fields to read.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(RectMask2D) {}

}  // namespace engine
