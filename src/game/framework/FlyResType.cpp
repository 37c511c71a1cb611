/*
 * Turns a reward type into its name, or into its number as text when no name fits: 7 gives "7".
 */
#include "game/framework/FlyResType.h"

std::string EnumName(FlyResType value) {
    switch (value) {
        case FlyResType::none:
            return "none";
        case FlyResType::silver:
            return "silver";
        case FlyResType::prestige:
            return "prestige";
        case FlyResType::gold:
            return "gold";
    }
    return std::to_string(static_cast<int>(value));
}
