/*
 * Ties a main task's record to its saved JSON names. "Finised" is the spelling used in the save,
 * so it must stay as it is.
 */
#include "game/save/MainTaskBean.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<MainTaskBean>& MainTaskBean::Fields() {
    static const auto fields = engine::JsonFields<MainTaskBean>()
                                   .Add("ID", &MainTaskBean::ID)
                                   .Add("Finised", &MainTaskBean::Finised)
                                   .Add("GetReward", &MainTaskBean::GetReward)
                                   .Add("ProgressVal", &MainTaskBean::ProgressVal);
    return fields;
}
