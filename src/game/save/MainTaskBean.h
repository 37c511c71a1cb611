#pragma once

#include "engine/json/JsonFieldsFwd.h"

// Saved state of one main task.
struct MainTaskBean {
    int ID = 0;
    bool Finised = false;  // the goal has been reached
    bool GetReward = false;
    int ProgressVal = 0;  // for the counting types

    bool operator==(const MainTaskBean&) const = default;
    static const engine::JsonFields<MainTaskBean>& Fields();
};
