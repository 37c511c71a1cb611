#pragma once

#include <string>

#include "engine/json/JsonFieldsFwd.h"

// One goal of the main task chain; ids run 0, 1, 2, ... in chain order.
struct MainTask {
    int ID = 0;
    std::string Description;
    std::string Tag;
    std::string Finished;      // the target; its form depends on the task type
    std::string FinishedType;  // the TaskType number as text
    int Reward = 0;
    int RewardType = 0;  // 0 acorns, 1 prestige, 2 gold
    int PatchV = 0;
    int MaxPatchVersion = 0;  // read from the first record only

    static const engine::JsonFields<MainTask>& Fields();
};
