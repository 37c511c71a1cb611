#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// The nine anchor names scene files use for text and layout alignment, with their values.
inline const std::vector<std::pair<std::string, int>>& TextAlignNames() {
    static const std::vector<std::pair<std::string, int>> names = {
        {"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
        {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
        {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
    return names;
}

}  // namespace engine
