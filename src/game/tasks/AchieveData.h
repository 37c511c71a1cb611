#pragma once

#include <string>
#include <vector>

// One achievement group built from its tier records (not saved). The single values come from
// the group's last tier record.
struct AchieveData {
    int ID = 0;
    int Group = 0;
    std::vector<std::string> Description;  // tier titles
    int Npc = -1;                          // staff group of a staff-level achievement
    std::vector<int> TaskNum;              // tier targets
    int TaskType = 0;                      // 10: staff-level achievement
    std::vector<int> Reward;               // tier rewards
    int RewardType = 0;                    // 0 acorns, 1 prestige
};
