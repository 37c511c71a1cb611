#pragma once

#include "engine/core/Vec2.h"
#include "engine/json/JsonFieldsFwd.h"

// When a special visitor may appear.
struct SpecialGuestData {
    engine::Vec2 CDTime;     // range of one waiting period in minutes (x to y)
    int OddsShow = 0;        // percent chance that a waiting period ends with an appearance
    int UnlockPrestige = 0;  // prestige from which the visitor may appear

    static const engine::JsonFields<SpecialGuestData>& Fields();
};
