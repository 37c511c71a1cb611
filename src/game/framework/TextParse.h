#pragma once

#include <optional>
#include <string_view>
#include <vector>

// Reading the short texts of tables and library messages.
class TextParse {
  public:
    // The text without white space at either end.
    static std::string_view Trim(std::string_view text);
    // The pieces between any of the separators, empty ones kept: "1,,2" gives "1", "", "2";
    // an empty text gives one empty piece.
    static std::vector<std::string_view> Split(std::string_view text, std::string_view separators);
    // "True" or "False" in any case, as the library's messages carry them; nullopt otherwise.
    static std::optional<bool> ParseBool(std::string_view text);
};
