#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// Character counting for texts that are mostly Chinese: one character is one code point.
// A stray byte that belongs to no sequence counts as a character of its own.
class Utf8 {
  public:
    static size_t CountCodePoints(std::string_view text);
    // Byte offsets where each character ends; [0] is 0, [n] is the length of n characters.
    static std::vector<size_t> Boundaries(std::string_view text);
    // The first `count` characters (the whole text when it has fewer).
    static std::string_view Prefix(std::string_view text, size_t count);
};

}  // namespace engine
