/*
 * Names the JSON members a patient type's record is saved under and ties each to its field. The
 * names must match the text in existing saves, whatever the fields are called.
 */
#include "game/save/CustomerBean.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<CustomerBean>& CustomerBean::Fields() {
    static const auto fields = engine::JsonFields<CustomerBean>()
                                   .Add("groupId", &CustomerBean::groupId)
                                   .Add("attended", &CustomerBean::attended)
                                   .Add("unlocked", &CustomerBean::unlocked)
                                   .Add("getReward", &CustomerBean::getReward)
                                   .Add("GuideFirst", &CustomerBean::GuideFirst);
    return fields;
}
