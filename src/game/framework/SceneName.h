#pragma once

#include <string>
#include <utility>
#include <vector>

// The scenes; a scene's name is its value's name.
enum class SceneName {
    StartHUD = 0,
    LoadingHUD = 1,
    Logo = 2,
    Shop = 3,
    CG = 4,
    Cover = 5,
    Lobby = 6,
    Game = 7,
    Pause = 8,
    Win = 9,
    Fail = 10,
    Market = 11,
    Menu = 12,
    LevelInfor = 13,
    LevelSelect = 14,
    Setting = 15,
    Sign = 16,
    Level = 17,
    Awheel = 18,
    Endless = 19,
    YangCheng = 20,
    HuoDong = 21,
    TopRewards = 22,
    LimitedGifts = 23,
};

// Every value with its name, in value order (scene files name the value).
const std::vector<std::pair<std::string, int>>& SceneNameNames();
std::string SceneNameText(SceneName name);
// The value's name; Utils::GetNameFromEnum finds it by the argument's type.
std::string EnumName(SceneName name);
