#pragma once

#include <vector>

#include "engine/core/DateTime.h"
#include "engine/json/JsonFieldsFwd.h"

// Saved progress of one facility group.
struct AdornBean {
    int groupId = 0;
    int selectId = 0;             // position shown in the hospital
    int unlock = 0;               // 1 once any position is owned
    std::vector<int> lockStatus;  // per position of the group: 1 owned, 0 not
    engine::DateTime ProductTime;

    static const engine::JsonFields<AdornBean>& Fields();
};
