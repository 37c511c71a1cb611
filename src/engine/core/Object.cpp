/*
 * Gives each constructed object the next id, starting from 1.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++) {}

}  // namespace engine
