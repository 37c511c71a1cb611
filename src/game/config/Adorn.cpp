/*
 * Ties the JSON keys of a facility level to the members of Adorn through one shared, constant
 * field list. DataManager files the loaded records by Group and keeps their table order.
 */
#include "game/config/Adorn.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<Adorn>& Adorn::Fields() {
    // The static is built once, on the first call, and later calls return the same object. Level
    // is mapped as plain data: DataManager::GetAdorn picks a record by its position in the group,
    // not by this value.
    static const auto fields = engine::JsonFields<Adorn>()
                                   .Add("ID", &Adorn::ID)
                                   .Add("Group", &Adorn::Group)
                                   .Add("Region", &Adorn::Region)
                                   .Add("Level", &Adorn::Level)
                                   .Add("Name", &Adorn::Name)
                                   .Add("Name1", &Adorn::Name1)
                                   .Add("Description", &Adorn::Description)
                                   .Add("NormalUnlockCost", &Adorn::NormalUnlockCost)
                                   .Add("UnlockCost", &Adorn::UnlockCost)
                                   .Add("PrestigeClaim", &Adorn::PrestigeClaim)
                                   .Add("PrestigeAddition", &Adorn::PrestigeAddition)
                                   .Add("TipAddition", &Adorn::TipAddition)
                                   .Add("TipMax", &Adorn::TipMax)
                                   .Add("OtherCost", &Adorn::OtherCost)
                                   .Add("Output", &Adorn::Output)
                                   .Add("SpeedAddition", &Adorn::SpeedAddition)
                                   .Add("Icon", &Adorn::Icon)
                                   .Add("ShopType", &Adorn::ShopType);
    return fields;
}
