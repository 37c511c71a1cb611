#pragma once

#include <cstdint>
#include <string>

#include "engine/json/JsonFieldsFwd.h"

// One level (or variant) of a facility; the records of a group are its levels in order.
struct Adorn {
    int ID = 0;
    int Group = 0;
    int Region = 0;
    int Level = 0;
    std::string Name;
    std::string Name1;
    std::string Description;
    int64_t NormalUnlockCost = 0;  // -1 on the first record: owned from the start
    int UnlockCost = 0;
    int PrestigeClaim = 0;
    int PrestigeAddition = 0;
    int TipAddition = 0;
    int TipMax = 0;
    int OtherCost = 0;
    int64_t Output = 0;
    int SpeedAddition = 0;
    std::string Icon;
    std::string ShopType;

    static const engine::JsonFields<Adorn>& Fields();
};
