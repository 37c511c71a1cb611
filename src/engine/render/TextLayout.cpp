/*
 * Wraps coloured text into lines by measuring it one character at a time. Break decodes the spans
 * into one glyph list, so a word may cross a colour change, and lays that list out at each newline
 * and once at the end. A line takes glyphs until one overflows, then cuts at the last allowed
 * place, and Emit joins the glyphs back into coloured segments.
 */
#include "engine/render/TextLayout.h"

#include <string_view>

namespace engine {

namespace {

struct Glyph {
    char32_t cp;
    std::string_view utf8;  // into the caller's spans, which outlive the layout
    size_t span;
    float width;
};

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsClosingPunctuation(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、！？：；）》」』】〕〉…,.!?:;)]}%～·";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// A break may come before glyph i (between i-1 and i).
bool CanBreakBefore(const std::vector<Glyph>& g, size_t i) {
    // The refusal comes first: closing punctuation is not split off even after a space or a CJK
    // character.
    if (i == 0 || IsClosingPunctuation(g[i].cp))
        return false;
    if (IsSpace(g[i].cp) || IsSpace(g[i - 1].cp))
        return true;
    return IsCjk(g[i].cp) || IsCjk(g[i - 1].cp);
}

// Trailing spaces are dropped from both text and width, and neighbours of equal colour merge even
// across spans. An empty range still adds an empty line, which keeps blank paragraphs.
void Emit(std::vector<TextLine>& lines, const std::vector<Glyph>& g, size_t begin, size_t end,
          const std::vector<TextSpan>& spans) {
    while (end > begin && IsSpace(g[end - 1].cp))
        --end;
    TextLine line;
    for (size_t i = begin; i < end; ++i) {
        const Color color = spans[g[i].span].color;
        if (line.segments.empty() || !(line.segments.back().color == color))
            line.segments.push_back({"", color});
        line.segments.back().text += g[i].utf8;
        line.width += g[i].width;
    }
    lines.push_back(std::move(line));
}

}  // namespace

// pos must be inside the text. Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 +
// 41 = 233, which is U+00E9.
char32_t TextLayout::NextCodepoint(const std::string& text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + static_cast<size_t>(extra) >= text.size()) {
        pos = text.size();
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + static_cast<size_t>(i));
        // pos stops at the offending byte, which is then read afresh as the start of the next
        // character.
        if ((b & 0xC0) != 0x80) {
            pos += static_cast<size_t>(i);
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

std::vector<TextLine> TextLayout::Break(const std::vector<TextSpan>& spans, float maxWidth,
                                        const Advance& advance) {
    // Split into paragraphs at '\n' first; each paragraph is broken on its own.
    std::vector<TextLine> lines;
    std::vector<Glyph> glyphs;
    auto flush = [&] {
        // The first line of a paragraph keeps its leading spaces; only lines after a break lose
        // them.
        size_t begin = 0;
        while (true) {
            // Skip the spaces a break left at the start of the line.
            if (begin > 0) {
                while (begin < glyphs.size() && IsSpace(glyphs[begin].cp))
                    ++begin;
            }
            float width = 0;
            size_t end = begin;
            size_t lastBreak = begin;  // a break opportunity inside the line, > begin when found
            while (end < glyphs.size()) {
                if (end > begin && CanBreakBefore(glyphs, end))
                    lastBreak = end;
                const float next = width + glyphs[end].width;
                // The first glyph is always taken, so a limit smaller than one character cannot
                // loop forever. Spaces and closing punctuation may hang past the limit. With a
                // limit of 30 and glyphs 10 wide, "ab cde" overflows at c and is cut before it,
                // giving "ab" and "cde".
                const bool overflow = maxWidth > 0 && next > maxWidth && end > begin &&
                                      !IsSpace(glyphs[end].cp) &&
                                      !IsClosingPunctuation(glyphs[end].cp);
                if (overflow)
                    break;
                width = next;
                ++end;
            }
            if (end >= glyphs.size()) {
                Emit(lines, glyphs, begin, glyphs.size(), spans);
                break;
            }
            // With no break inside the line, an overlong word is cut right before the glyph that
            // did not fit.
            const size_t cut = lastBreak > begin ? lastBreak : end;
            Emit(lines, glyphs, begin, cut, spans);
            begin = cut;
        }
        glyphs.clear();
    };
    for (size_t s = 0; s < spans.size(); ++s) {
        const std::string& text = spans[s].text;
        size_t pos = 0;
        while (pos < text.size()) {
            const size_t start = pos;
            const char32_t cp = NextCodepoint(text, pos);
            if (cp == U'\n') {
                flush();
                continue;
            }
            if (cp == U'\r')
                continue;
            glyphs.push_back(
                {cp, std::string_view(text).substr(start, pos - start), s, advance(cp)});
        }
    }
    // The last paragraph has no newline to end it, so "a\n" gives two lines, the second one empty.
    flush();
    return lines;
}

}  // namespace engine
