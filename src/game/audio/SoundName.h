#pragma once

#include <string>

// The game's short sounds; the value names are the clip fields of MusicControl.
enum class SoundName {
    ui_click = 0,
    ui_clickClose = 1,
    ui_gold_add = 2,
    ui_gem_add = 3,
    ui_buy = 4,
    ui_publicity = 5,
    sfx_daji = 6,
};

// "ui_click"; the number as text outside the list.
std::string EnumName(SoundName value);
