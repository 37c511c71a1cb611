/*
 * Splits text into coloured spans by scanning for '<' and keeping a stack of open colours; Strip
 * joins the same spans again without their colours.
 */
#include "engine/render/RichText.h"

namespace engine {

namespace {
constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

void Append(std::vector<TextSpan>& out, std::string_view text, Color color) {
    if (text.empty())
        return;
    // Merging equal colours means neighbouring spans always differ.
    if (!out.empty() && out.back().color == color) {
        out.back().text += text;
        return;
    }
    out.push_back({std::string(text), color});
}
}  // namespace

std::vector<TextSpan> RichText::Parse(std::string_view text, Color base) {
    std::vector<TextSpan> out;
    // The base colour is never popped, as a closing tag needs more than one entry, so back() is
    // always valid.
    std::vector<Color> stack{base};
    size_t plainStart = 0;
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        if (text.compare(pos, kOpen.size(), kOpen) == 0) {
            const size_t end = text.find('>', pos);
            Color color;
            if (end != std::string_view::npos) {
                std::string value(text.substr(pos + kOpen.size(), end - pos - kOpen.size()));
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                    value = value.substr(1, value.size() - 2);
                if (Color::FromHex(value.c_str(), color)) {
                    Append(out, text.substr(plainStart, pos - plainStart), stack.back());
                    stack.push_back(color);
                    // Both positions move past the tag, which keeps it out of the output.
                    // "a<color=#FF0000>b</color>c" gives a in base, b in red and c in base.
                    pos = plainStart = end + 1;
                    continue;
                }
            }
        } else if (text.compare(pos, kClose.size(), kClose) == 0 && stack.size() > 1) {
            Append(out, text.substr(plainStart, pos - plainStart), stack.back());
            stack.pop_back();
            pos = plainStart = pos + kClose.size();
            continue;
        }
        // Not a usable tag: only the search moves on, while plainStart stays, so the '<' remains
        // in the pending text.
        ++pos;
    }
    Append(out, text.substr(plainStart), stack.back());
    return out;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const TextSpan& span : Parse(text, Color::White()))
        out += span.text;
    return out;
}

}  // namespace engine
