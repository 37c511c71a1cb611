#pragma once

#include "engine/json/JsonFieldsFwd.h"

// Saved progress of one illness group: 0 not learned, n learned at level n.
struct IllnessBean {
    int groupId = 0;
    int lv = 0;

    static const engine::JsonFields<IllnessBean>& Fields();
};
