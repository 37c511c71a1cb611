/*
 * Trims, splits and reads short texts. Trim and Split return views into the caller's characters,
 * so that text must outlive the results.
 */
#include "game/framework/TextParse.h"

#include <cctype>
#include <string>

std::string_view TextParse::Trim(std::string_view text) {
    // The cast matters for bytes of UTF-8 text: isspace is undefined for a negative char.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> TextParse::Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the last character so that the final piece is stored as well: "1," gives
    // "1" and "".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::optional<bool> TextParse::ParseBool(std::string_view text) {
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    return std::nullopt;
}
