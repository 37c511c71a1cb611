/*
 * Loads a text resource whole and cuts texts into lines, with TextParse doing the trimming and
 * splitting.
 */
#include "game/framework/TextResource.h"

#include <optional>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "game/framework/TextParse.h"

std::string MyTools::loadTxt(const std::string& fileName) {
    const std::string path = "Datas/" + fileName;
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text)
        throw std::runtime_error(path + ": no such text resource");
    // Copied into a new string because Trim's view points into the local text.
    return std::string(TextParse::Trim(*text));
}

std::vector<std::string> MyTools::splitTxt(std::string_view text) {
    std::vector<std::string> lines;
    // Blank lines between others stay as empty entries.
    for (std::string_view line : TextParse::Split(TextParse::Trim(text), "\n"))
        lines.emplace_back(line);
    return lines;
}
