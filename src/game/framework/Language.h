#pragma once

#include <array>
#include <optional>
#include <string_view>

// The languages of the language table, in the order of its columns.
enum class Language {
    chinese = 0,
    english = 1,
    zhtw = 2,
    french = 3,
    german = 4,
    spanish = 5,
    turkish = 6,
    portuguese = 7,
    russian = 8,
};

inline constexpr int kLanguageCount = 9;

inline constexpr std::array<std::string_view, kLanguageCount> kLanguageNames = {
    "chinese", "english", "zhtw",       "french", "german",
    "spanish", "turkish", "portuguese", "russian"};

// "zh" and "en", as --lang takes them; nullopt for anything else.
inline std::optional<Language> LanguageFromCode(std::string_view code) {
    if (code == "zh")
        return Language::chinese;
    if (code == "en")
        return Language::english;
    return std::nullopt;
}

inline constexpr std::string_view LanguageCode(Language language) {
    return language == Language::english ? "en" : "zh";
}
