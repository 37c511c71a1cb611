/*
 * Gives the JSON table for a special visitor's settings, including the nested x and y of CDTime.
 */
#include "game/config/SpecialGuestData.h"

#include "engine/json/JsonFields.h"

const engine::JsonFields<SpecialGuestData>& SpecialGuestData::Fields() {
    // Built before fields, which takes it as the nested table for CDTime.
    static const auto vec2 =
        engine::JsonFields<engine::Vec2>().Add("x", &engine::Vec2::x).Add("y", &engine::Vec2::y);
    static const auto fields = engine::JsonFields<SpecialGuestData>()
                                   .Add("CDTime", &SpecialGuestData::CDTime, vec2)
                                   .Add("OddsShow", &SpecialGuestData::OddsShow)
                                   .Add("UnlockPrestige", &SpecialGuestData::UnlockPrestige);
    return fields;
}
