#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// A stretch of text in one colour.
struct TextSpan {
    std::string text;
    Color color;
};

// Colour spans as the game's texts write them: "<color=#77AD06>…</color>" (also #RRGGBBAA),
// nested. Anything that is not such a tag, or a closing tag without an opening one, stays text.
class RichText {
  public:
    static std::vector<TextSpan> Parse(std::string_view text, Color base);
    // The text without its colour tags.
    static std::string Strip(std::string_view text);
};

}  // namespace engine
