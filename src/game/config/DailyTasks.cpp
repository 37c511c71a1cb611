/*
 * Ties the JSON keys of a daily task to the members of DailyTasks, so a new column needs a member
 * and an Add here.
 */
#include "game/config/DailyTasks.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<DailyTasks>& DailyTasks::Fields() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const auto fields = engine::JsonFields<DailyTasks>()
                                   .Add("ID", &DailyTasks::ID)
                                   .Add("Description", &DailyTasks::Description)
                                   .Add("Npc", &DailyTasks::Npc)
                                   .Add("Target", &DailyTasks::Target)
                                   .Add("TargetType", &DailyTasks::TargetType)
                                   .Add("Reward", &DailyTasks::Reward)
                                   .Add("RewardType", &DailyTasks::RewardType)
                                   .Add("DayofNum", &DailyTasks::DayofNum);
    return fields;
}
