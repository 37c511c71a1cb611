/*
 * Turns values of four enumerations into text. Bean and SceneName go through lookup functions,
 * while SoundName and FlyResType are spelled out in switches; a value without a name comes back as
 * its number.
 */
#include "game/framework/Utils.h"

#include "game/audio/SoundName.h"
#include "game/framework/FlyResType.h"
#include "game/framework/SceneName.h"
#include "game/save/Bean.h"

std::string Utils::GetNameFromEnum(Bean value) {
    const char* key = BeanKey(value);
    // The null test has to come first, as key[0] reads through the pointer; an empty key also
    // counts as having no name.
    return key != nullptr && key[0] != '\0' ? key : std::to_string(static_cast<int>(value));
}

std::string Utils::GetNameFromEnum(SceneName value) {
    return SceneNameText(value);
}

std::string Utils::GetNameFromEnum(SoundName value) {
    // Without a default label, compilers can warn when a new enumerator has no case here.
    switch (value) {
        case SoundName::ui_click:
            return "ui_click";
        case SoundName::ui_clickClose:
            return "ui_clickClose";
        case SoundName::ui_gold_add:
            return "ui_gold_add";
        case SoundName::ui_gem_add:
            return "ui_gem_add";
        case SoundName::ui_buy:
            return "ui_buy";
        case SoundName::ui_publicity:
            return "ui_publicity";
        case SoundName::sfx_daji:
            return "sfx_daji";
    }
    return std::to_string(static_cast<int>(value));
}

std::string Utils::GetNameFromEnum(FlyResType value) {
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
