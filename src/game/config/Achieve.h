#pragma once

#include <string>

#include "engine/json/JsonFieldsFwd.h"

// One tier of an achievement; the records of a group are its tiers in order.
struct Achieve {
    int ID = 0;
    int Group = 0;
    std::string Description;
    int Npc = -1;  // staff group of a staff-level achievement
    int Target = 0;
    int TargetType = 0;  // 10: staff-level achievement
    int Reward = 0;
    int RewardType = 0;  // 0 acorns, 1 prestige

    static const engine::JsonFields<Achieve>& Fields();
};
