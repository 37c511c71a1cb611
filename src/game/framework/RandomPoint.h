#pragma once

#include "engine/core/Vector.h"

namespace engine {
class BoxCollider2D;
}

namespace MyTools {
// A random world point inside the collider's box, both ends included.
engine::Vec2 GetRandomBoxLocation(const engine::BoxCollider2D& collider);
}  // namespace MyTools
