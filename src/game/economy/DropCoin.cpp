/*
 * Passes a coin's tap to the coin thrower, if there is one, and advances the guide afterwards in
 * either case.
 */
#include "game/economy/DropCoin.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/economy/CoinThrower.h"
#include "game/framework/GuideManager.h"

REGISTER_COMPONENT(DropCoin) {
    type.Field("powerMax", &DropCoin::powerMax);
}

void DropCoin::Init(int64_t price, const std::string& g, engine::Vec3 spawnPosition,
                    engine::Vec2 jumpDirection) {
    // Both are set before Place, which starts the jump.
    Price = price;
    group = g;
    Place(spawnPosition, jumpDirection);
}

void DropCoin::Collect() {
    if (CoinThrower::Instance)
        CoinThrower::Instance->RecycleCoin(this);
}

void DropCoin::AfterCollect() {
    GuideManager::NextStepGuide();
}
