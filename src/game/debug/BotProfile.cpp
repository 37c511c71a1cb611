/*
 * Translates between profile names and BotProfile values; the match is exact, so "Casual" or an
 * empty text gives nothing.
 */
#include "game/debug/BotProfile.h"

std::optional<BotProfile> BotProfileNamed(const std::string& name) {
    if (name == "steady")
        return BotProfile::steady;
    if (name == "casual")
        return BotProfile::casual;
    return std::nullopt;
}

const char* BotProfileName(BotProfile profile) {
    return profile == BotProfile::casual ? "casual" : "steady";
}
