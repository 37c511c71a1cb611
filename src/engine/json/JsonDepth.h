#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The deepest nesting any of the game's files needs is under 20 levels. Far deeper text is
// refused before it is parsed: printing, comparing or walking such a value recurses once per
// level and overflows the stack (a damaged or hostile file of 60,000 "[" would stop every start).
inline constexpr int kMaxJsonDepth = 64;

// The byte at which `text` opens more than kMaxJsonDepth arrays and objects, or nothing.
std::optional<size_t> JsonTooDeepAt(std::string_view text);

// The problem as error messages put it: "nested deeper than 64 levels (at byte 65)".
std::string JsonTooDeepProblem(size_t at);

}  // namespace engine
