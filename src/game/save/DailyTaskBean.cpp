/*
 * Names the JSON members of a daily task's saved record. The target type is saved along with the
 * progress, so DailyTaskBoard can pick the tasks to count without a table lookup.
 */
#include "game/save/DailyTaskBean.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<DailyTaskBean>& DailyTaskBean::Fields() {
    static const auto fields = engine::JsonFields<DailyTaskBean>()
                                   .Add("ID", &DailyTaskBean::ID)
                                   .Add("CurrentValue", &DailyTaskBean::CurrentValue)
                                   .Add("Geted", &DailyTaskBean::Geted)
                                   .Add("Finished", &DailyTaskBean::Finished)
                                   .Add("TaskType", &DailyTaskBean::TaskType);
    return fields;
}
