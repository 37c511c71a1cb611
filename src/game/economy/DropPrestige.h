#pragma once

#include "game/economy/DropItem.h"

// A prestige drop on the floor, collected by its own tap (never by staff or visitors).
class DropPrestige : public DropItem {
  public:
    engine::Vec2 jumpDirection;

    void Init(int64_t price, engine::Vec3 spawnPosition, engine::Vec2 direction);

  protected:
    void Collect() override;
};
