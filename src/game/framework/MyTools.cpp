#include "game/framework/MyTools.h"

#include <cctype>
#include <string>

#include "game/config/DataManager.h"
#include "game/platform/PlatformSdk.h"

bool MyTools::IsPhonePlatform() {
    return DataManager::GameSettings().isUseSdk && PlatformSdk::Current().IsPresent();
}

std::optional<bool> MyTools::ParseBool(std::string_view text) {
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    return std::nullopt;
}
