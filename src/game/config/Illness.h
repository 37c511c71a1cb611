#pragma once

#include <cstdint>
#include <string>

#include "engine/json/JsonFieldsFwd.h"

// One level of an illness; position 0 of a group is the not-yet-learned state.
struct Illness {
    int ID = 0;
    int Group = 0;
    int Level = 0;
    std::string Name;
    std::string Description;
    int MakeTime = 0;
    int UseTime = 0;
    int PrestigeClaim = 0;  // -1 on position 0: known from the start
    int LetterClaim = 0;
    int ItemClaim = 0;
    std::string AdornClaim;
    int Story = 0;
    int UnlockCost = 0;
    int UnlockCostType = 0;
    int64_t Output = 0;
    int Aspect = 0;

    static const engine::JsonFields<Illness>& Fields();
};
