/*
 * Ties a staff record's fields, its two times included, to their saved JSON names. The table is
 * built on the first call and shared by later ones.
 */
#include "game/save/EmployeeBean.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<EmployeeBean>& EmployeeBean::Fields() {
    static const auto fields = engine::JsonFields<EmployeeBean>()
                                   .Add("groupId", &EmployeeBean::groupId)
                                   .Add("lv", &EmployeeBean::lv)
                                   .Add("workState", &EmployeeBean::workState)
                                   .Add("cdTime", &EmployeeBean::cdTime)
                                   .Add("workDueTime", &EmployeeBean::workDueTime);
    return fields;
}
