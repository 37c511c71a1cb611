/*
 * Ties the saved fields of an achievement record to their JSON names, in one table built on the
 * first call and then reused.
 */
#include "game/tasks/AchieveBean.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<AchieveBean>& AchieveBean::Fields() {
    static const auto fields = engine::JsonFields<AchieveBean>()
                                   .Add("groupId", &AchieveBean::groupId)
                                   .Add("value", &AchieveBean::value)
                                   .Add("taskProgress", &AchieveBean::taskProgress);
    return fields;
}
