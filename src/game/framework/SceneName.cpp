/*
 * Translates scene values into text through a single table, which SceneNameText searches from the
 * top.
 */
#include "game/framework/SceneName.h"

const std::vector<std::pair<std::string, int>>& SceneNameNames() {
    // Built on the first call and kept, so the returned reference stays valid. A new SceneName
    // value needs an entry here too, or its text is just its number.
    static const std::vector<std::pair<std::string, int>> names = {
        {"StartHUD", 0},   {"LoadingHUD", 1},  {"Logo", 2},         {"Shop", 3},
        {"CG", 4},         {"Cover", 5},       {"Lobby", 6},        {"Game", 7},
        {"Pause", 8},      {"Win", 9},         {"Fail", 10},        {"Market", 11},
        {"Menu", 12},      {"LevelInfor", 13}, {"LevelSelect", 14}, {"Setting", 15},
        {"Sign", 16},      {"Level", 17},      {"Awheel", 18},      {"Endless", 19},
        {"YangCheng", 20}, {"HuoDong", 21},    {"TopRewards", 22},  {"LimitedGifts", 23},
    };
    return names;
}

std::string SceneNameText(SceneName name) {
    const int value = static_cast<int>(name);
    for (const auto& [text, v] : SceneNameNames()) {
        if (v == value)
            return text;
    }
    // No entry matched: a value of 24 gives "24".
    return std::to_string(value);
}

std::string EnumName(SceneName name) {
    return SceneNameText(name);
}
