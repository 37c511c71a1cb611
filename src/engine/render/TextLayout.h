#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/RichText.h"

namespace engine {

// One laid-out line: its coloured pieces and its width in pixels.
struct TextLine {
    std::vector<TextSpan> segments;
    float width = 0;
};

// Breaks coloured text into lines no wider than `maxWidth` (no limit when <= 0). Lines break at
// '\n', between any two CJK characters and at spaces between words; a word wider than the line
// is broken between characters; closing punctuation never starts a line. Spaces at a break are
// dropped. `advance` gives the width of one character in pixels.
class TextLayout {
  public:
    using Advance = std::function<float(char32_t)>;

    static std::vector<TextLine> Break(const std::vector<TextSpan>& spans, float maxWidth,
                                       const Advance& advance);
    // Decodes one UTF-8 character at `pos` and moves past it; invalid bytes read as U+FFFD.
    static char32_t NextCodepoint(const std::string& text, size_t& pos);
};

}  // namespace engine
