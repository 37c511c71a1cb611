/*
 * Maps each listed SoundName to text spelled like its enumerator, so renaming one means changing
 * its string too. The switch has no default: a value cast from 9 falls past it and gives "9".
 */
#include "game/audio/SoundName.h"

std::string EnumName(SoundName value) {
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
