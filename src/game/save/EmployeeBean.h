#pragma once

#include "engine/core/DateTime.h"
#include "engine/json/JsonFieldsFwd.h"

// Saved progress of one staff group.
struct EmployeeBean {
    int groupId = 0;
    int lv = 0;                    // 0 not hired, n hired at level n
    int workState = 1;             // 1 working, 0 resting
    engine::DateTime cdTime;       // end of the cool-down after the last upgrade
    engine::DateTime workDueTime;  // end of the current shift

    static const engine::JsonFields<EmployeeBean>& Fields();
};
