#pragma once

#include <string>
#include <string_view>
#include <vector>

// Plain text resources under "Datas/" (the language table).
namespace MyTools {
// The text of "Datas/" + fileName without surrounding white space; throws
// std::runtime_error naming the resource when it is missing.
std::string loadTxt(const std::string& fileName);
// The trimmed text split at line feeds.
std::vector<std::string> splitTxt(std::string_view text);
}  // namespace MyTools
