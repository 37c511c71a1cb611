/*
 * Picks a point by drawing x and y separately between the low and high edges of the collider's
 * world bounds.
 */
#include "game/framework/RandomPoint.h"

#include "engine/core/Random.h"
#include "engine/input/BoxCollider2D.h"

engine::Vec2 MyTools::GetRandomBoxLocation(const engine::BoxCollider2D& collider) {
    const engine::Rect box = collider.WorldBounds();
    const float x = engine::Random::Range(box.x, box.x + box.width);
    const float y = engine::Random::Range(box.y, box.y + box.height);
    return {x, y};
}
