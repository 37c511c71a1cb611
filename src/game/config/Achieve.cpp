/*
 * Ties the JSON keys of an achievement record to the members of Achieve, so a new column needs a
 * member and an Add here.
 */
#include "game/config/Achieve.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<Achieve>& Achieve::Fields() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const auto fields = engine::JsonFields<Achieve>()
                                   .Add("ID", &Achieve::ID)
                                   .Add("Group", &Achieve::Group)
                                   .Add("Description", &Achieve::Description)
                                   .Add("Npc", &Achieve::Npc)
                                   .Add("Target", &Achieve::Target)
                                   .Add("TargetType", &Achieve::TargetType)
                                   .Add("Reward", &Achieve::Reward)
                                   .Add("RewardType", &Achieve::RewardType);
    return fields;
}
