/*
 * Ties the JSON member names of a saved facility record to its fields, in one table built on the
 * first call and handed out by reference afterwards.
 */
#include "game/save/AdornBean.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<AdornBean>& AdornBean::Fields() {
    static const auto fields = engine::JsonFields<AdornBean>()
                                   .Add("groupId", &AdornBean::groupId)
                                   .Add("selectId", &AdornBean::selectId)
                                   .Add("unlock", &AdornBean::unlock)
                                   .Add("lockStatus", &AdornBean::lockStatus)
                                   .Add("ProductTime", &AdornBean::ProductTime);
    return fields;
}
