#pragma once
// For the tip box tests: the save store's small design tables with these facilities and staff,
// and the count of a notification kind raised so far.
//
// Facility 100 is owned from the start at its first record (Level 1); its next two records add
// 3 and 5 acorns a minute. The tip box 700 adds 4 a minute and holds 500 at its first level,
// 4500 more at its second. So the rate is 12 once the box and both of 100's levels are bought.
// Staff 100 tips the whole part of 2.9 at level 1; staff 300's level 1 row is no tipper,
// however high its SkillVal1.

#include <string>

#include "game/framework/HandleManager.h"
#include "game/save/GameFixture.h"

namespace tiptest {

inline testkit::Tables TipTables() {
    testkit::Tables t = testkit::SmallTables();
    t["Adorn"] = R"([
 {"ID":1,"Group":100,"Region":0,"Level":1,"NormalUnlockCost":-1},
 {"ID":2,"Group":100,"Region":0,"Level":2,"NormalUnlockCost":500,"TipAddition":3},
 {"ID":3,"Group":100,"Region":0,"Level":3,"NormalUnlockCost":900,"TipAddition":5},
 {"ID":10,"Group":700,"Region":0,"Level":0,"NormalUnlockCost":190,"TipAddition":4,"TipMax":500},
 {"ID":11,"Group":700,"Region":0,"Level":1,"NormalUnlockCost":3300,"TipMax":4500}
])";
    t["Employee"] = R"([
 {"ID":1,"Group":100,"Level":0,"IsTipAddition":1,"SkillVal1":4},
 {"ID":2,"Group":100,"Level":1,"IsTipAddition":1,"SkillVal1":2.9},
 {"ID":3,"Group":300,"Level":0},
 {"ID":4,"Group":300,"Level":1,"IsTipAddition":-1,"SkillVal1":50}
])";
    return t;
}

inline int NotifyCount(const std::string& kind) {
    for (const auto& [name, count] : HandleManager::NotifyCounts()) {
        if (name == kind)
            return count;
    }
    return 0;
}

}  // namespace tiptest
