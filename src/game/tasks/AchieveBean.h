#pragma once

#include "engine/json/JsonFieldsFwd.h"

// Saved progress of one achievement group.
struct AchieveBean {
    int groupId = 0;
    int value = 0;         // counted progress, or the set value (prestige, staff level)
    int taskProgress = 0;  // tiers claimed so far: the tier being worked on

    bool operator==(const AchieveBean&) const = default;
    static const engine::JsonFields<AchieveBean>& Fields();
};
