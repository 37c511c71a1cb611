/*
 * Lists the JSON keys of an illness record and the members they go to, in one table built on the
 * first call and shared by later ones. A member added to the struct needs its own Add here, since
 * the table knows only the pairs it is given.
 */
#include "game/config/Illness.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<Illness>& Illness::Fields() {
    // The member pointer carries the type, so Output is mapped to a 64-bit number and AdornClaim
    // to text.
    static const auto fields = engine::JsonFields<Illness>()
                                   .Add("ID", &Illness::ID)
                                   .Add("Group", &Illness::Group)
                                   .Add("Level", &Illness::Level)
                                   .Add("Name", &Illness::Name)
                                   .Add("Description", &Illness::Description)
                                   .Add("MakeTime", &Illness::MakeTime)
                                   .Add("UseTime", &Illness::UseTime)
                                   .Add("PrestigeClaim", &Illness::PrestigeClaim)
                                   .Add("LetterClaim", &Illness::LetterClaim)
                                   .Add("ItemClaim", &Illness::ItemClaim)
                                   .Add("AdornClaim", &Illness::AdornClaim)
                                   .Add("Story", &Illness::Story)
                                   .Add("UnlockCost", &Illness::UnlockCost)
                                   .Add("UnlockCostType", &Illness::UnlockCostType)
                                   .Add("Output", &Illness::Output)
                                   .Add("Aspect", &Illness::Aspect);
    return fields;
}
