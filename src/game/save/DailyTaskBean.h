#pragma once

#include "engine/json/JsonFieldsFwd.h"

// Saved state of one of today's daily tasks.
struct DailyTaskBean {
    int ID = 0;
    int CurrentValue = 0;
    bool Geted = false;  // the reward has been claimed
    bool Finished = false;
    int TaskType = 0;  // the task's TargetType

    bool operator==(const DailyTaskBean&) const = default;
    static const engine::JsonFields<DailyTaskBean>& Fields();
};
