/*
 * Ties the two fields of an illness record to the JSON names they are saved under.
 */
#include "game/save/IllnessBean.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<IllnessBean>& IllnessBean::Fields() {
    static const auto fields = engine::JsonFields<IllnessBean>()
                                   .Add("groupId", &IllnessBean::groupId)
                                   .Add("lv", &IllnessBean::lv);
    return fields;
}
