#pragma once

#include <string>

#include "game/economy/DropItem.h"

// An acorn coin on the floor. Coins of one payment group are collected together by a tap on
// any of them (CoinThrower::RecycleCoin).
class DropCoin : public DropItem {
  public:
    std::string group;  // payment group

    void Init(int64_t price, const std::string& g, engine::Vec3 spawnPosition,
              engine::Vec2 jumpDirection);

  protected:
    void Collect() override;
    void AfterCollect() override;
};
