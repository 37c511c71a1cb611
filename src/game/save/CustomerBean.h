#pragma once

#include "engine/json/JsonFieldsFwd.h"

// Saved progress of one patient type.
struct CustomerBean {
    int groupId = 0;
    bool attended = false;  // its introduction window has been shown
    bool unlocked = false;  // patients of this type may arrive
    bool getReward = false;
    bool GuideFirst = true;

    static const engine::JsonFields<CustomerBean>& Fields();
};
