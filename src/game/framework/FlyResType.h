#pragma once

#include <string>

// Which counter a refresh or a reward burst is for.
enum class FlyResType {
    none = -1,
    silver = 0,  // acorns
    prestige = 1,
    gold = 2,
};

// "silver"; the number as text outside the list.
std::string EnumName(FlyResType value);
