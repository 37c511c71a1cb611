/*
 * Stores a prestige drop's amount and direction, starts the shared jump, and hands a tap to the
 * coin thrower, or does nothing without one.
 */
#include "game/economy/DropPrestige.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/economy/CoinThrower.h"

REGISTER_COMPONENT(DropPrestige) {
    type.Field("powerMax", &DropPrestige::powerMax);
}

void DropPrestige::Init(int64_t price, engine::Vec3 spawnPosition, engine::Vec2 direction) {
    Price = price;
    jumpDirection = direction;
    Place(spawnPosition, direction);
}

void DropPrestige::Collect() {
    if (CoinThrower::Instance)
        CoinThrower::Instance->RecylePrestige(this);
}
