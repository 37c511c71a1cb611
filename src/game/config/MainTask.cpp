/*
 * Pairs the JSON keys of a main task record with its members, once, in a function static.
 */
#include "game/config/MainTask.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<MainTask>& MainTask::Fields() {
    // MaxPatchVersion is mapped like the rest; nothing here singles out the first record. Finished
    // and FinishedType go to text members, while Reward and RewardType go to ints.
    static const auto fields = engine::JsonFields<MainTask>()
                                   .Add("ID", &MainTask::ID)
                                   .Add("Description", &MainTask::Description)
                                   .Add("Tag", &MainTask::Tag)
                                   .Add("Finished", &MainTask::Finished)
                                   .Add("FinishedType", &MainTask::FinishedType)
                                   .Add("Reward", &MainTask::Reward)
                                   .Add("RewardType", &MainTask::RewardType)
                                   .Add("PatchV", &MainTask::PatchV)
                                   .Add("MaxPatchVersion", &MainTask::MaxPatchVersion);
    return fields;
}
