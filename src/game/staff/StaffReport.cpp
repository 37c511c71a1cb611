/*
 * Builds the staff section of the run report. The configured groups decide what is listed; each is
 * joined with its saved bean for level and state and with the run's counters for hires and shifts.
 * Totals of the work done follow beside the groups.
 */
#include "game/staff/StaffReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/config/DataManager.h"
#include "game/floor/GuestManager.h"
#include "game/save/BeanManager.h"
#include "game/staff/EmployeeManager.h"

void StaffReport::AddTo(nlohmann::ordered_json& report) {
    const StaffStats& stats = EmployeeManager::stats;
    nlohmann::ordered_json groups = nlohmann::ordered_json::object();
    const BeanManager& beans = BeanManager::Instance();
    for (const auto& [key, levels] : DataManager::Instance().Employees()) {
        const EmployeeBean* bean = beans.GetAllEmployeeBean().Find(key);
        // Keeps its default values when the run has no counters for the group, so the group is
        // still listed.
        StaffStats::Group done;
        // The group number is taken from the first row, so a group without rows cannot be looked
        // up and is left out.
        if (levels.empty())
            continue;
        if (const auto it = stats.groups.find(levels.front().Group); it != stats.groups.end())
            done = it->second;
        nlohmann::ordered_json hiredAt = nullptr;
        // Rounded to hundredths of a second: 12.3456 is reported as 12.35.
        if (done.hiredAt)
            hiredAt = std::round(*done.hiredAt * 100.0) / 100.0;
        // The level is tested as well, so a group saved as working but not hired is reported as
        // not working.
        const bool hired = bean != nullptr && bean->lv > 0;
        groups[key] = {{"level", bean != nullptr ? bean->lv : 0},
                       {"working", hired && bean->workState == 1},
                       {"hired_at", hiredAt},
                       {"shifts", {{"work", done.workShifts}, {"rest", done.restShifts}}}};
    }
    report["staff"] = {{"groups", groups},
                       {"tips", stats.tips},
                       {"coin_groups_collected", stats.coinGroupsCollected},
                       {"litter_swept", stats.litterSwept},
                       {"blows", stats.blows},
                       {"auto_served", GuestManager::stats.autoServed}};
}
