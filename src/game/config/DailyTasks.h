#pragma once

#include <string>

#include "engine/json/JsonFieldsFwd.h"

// One daily task; the first record of the table is the task of finishing the others.
struct DailyTasks {
    int ID = 0;
    std::string Description;
    int Npc = -1;  // for target type 8, the patient type that counts; -1 any
    int Target = 0;
    int TargetType = 0;
    int Reward = 0;
    int RewardType = 0;  // 0 acorns, 1 prestige
    int DayofNum = -1;   // first login day it may be drawn on; -1 never

    static const engine::JsonFields<DailyTasks>& Fields();
};
