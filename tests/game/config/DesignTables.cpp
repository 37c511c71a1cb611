/*
 * Reads JSON design tables from the assets directory and hands their values to tests as typed C++
 * values. Data runs from ReadAsset through LoadTable to a JSON array, whose rows go to Int, Real
 * and Text; the first two fall back on ParseInt and ParseReal for numbers stored as strings.
 * Problems go through ADD_FAILURE, which marks the test failed without stopping it, so a neutral
 * value is still returned and the caller carries on.
 */
#include "DesignTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace design {

namespace {
const std::filesystem::path kAssets = ACORN_ASSETS_DIR;
}

std::string ReadAsset(const std::string& relativePath) {
    std::ifstream in(kAssets / relativePath, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << (kAssets / relativePath) << ": cannot be read";
        return "";
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Json LoadTable(const std::string& name) {
    const std::string path = "Datas/" + name + ".json";
    const std::string text = ReadAsset(path);
    if (text.empty())
        return Json::array();
    try {
        Json table = Json::parse(text);
        // Valid JSON can still be an object or a scalar, while ByGroup walks the rows by index.
        if (!table.is_array()) {
            ADD_FAILURE() << path << ": the document is not a JSON array";
            return Json::array();
        }
        return table;
    } catch (const std::exception& e) {
        ADD_FAILURE() << path << ": " << e.what();
        return Json::array();
    }
}

// Only the first key present is added, Group before ID. The value is dumped as JSON, so a string
// keeps its quotes.
std::string Where(const std::string& table, size_t index, const Json& row) {
    std::string where = table + ".json #" + std::to_string(index);
    for (const char* key : {"Group", "ID"}) {
        if (row.is_object() && row.contains(key)) {
            where += std::string(" (") + key + " " + row.at(key).dump() + ")";
            break;
        }
    }
    return where;
}

// Takes the whole text or nothing: "12" gives 12, while "12a" leaves ptr short of the end and
// gives nullopt, as do a leading space or plus sign and a value beyond 64 bits.
std::optional<int64_t> ParseInt(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> ParseReal(const std::string& text) {
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        // stod stops at the first character it cannot use, so "1.5x" uses 3 of 4 characters and is
        // rejected here. Text without a number, or one out of range, throws instead.
        if (used != text.size())
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int64_t Int(const Json& row, const std::string& member, const std::string& where) {
    if (!row.is_object() || !row.contains(member)) {
        ADD_FAILURE() << where << ": member " << member << " is missing";
        return 0;
    }
    const Json& v = row.at(member);
    // A JSON 3.0 is held as floating point, so it is reported rather than truncated.
    if (v.is_number_integer())
        return v.get<int64_t>();
    if (v.is_string()) {
        if (const auto parsed = ParseInt(v.get<std::string>()))
            return *parsed;
    }
    ADD_FAILURE() << where << ": member " << member << " is not a whole number: " << v.dump();
    return 0;
}

double Real(const Json& row, const std::string& member, const std::string& where) {
    if (!row.is_object() || !row.contains(member)) {
        ADD_FAILURE() << where << ": member " << member << " is missing";
        return 0;
    }
    const Json& v = row.at(member);
    if (v.is_number())
        return v.get<double>();
    if (v.is_string()) {
        if (const auto parsed = ParseReal(v.get<std::string>()))
            return *parsed;
    }
    ADD_FAILURE() << where << ": member " << member << " is not a number: " << v.dump();
    return 0;
}

std::string Text(const Json& row, const std::string& member, const std::string& where) {
    if (!row.is_object() || !row.contains(member)) {
        ADD_FAILURE() << where << ": member " << member << " is missing";
        return "";
    }
    const Json& v = row.at(member);
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_number_integer())
        return std::to_string(v.get<int64_t>());
    ADD_FAILURE() << where << ": member " << member << " is not a text: " << v.dump();
    return "";
}

std::map<int64_t, std::vector<Json>> ByGroup(const Json& table, const std::string& name) {
    std::map<int64_t, std::vector<Json>> groups;
    // A row without a usable Group is reported by Int and lands under key 0.
    for (size_t i = 0; i < table.size(); ++i)
        groups[Int(table[i], "Group", Where(name, i, table[i]))].push_back(table[i]);
    return groups;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        // For the last part at is npos, and substr clips the oversized length to the end of the
        // text. "1,,2" gives "1", "" and "2"; an empty text gives one empty part.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

int LargestPlaceholder(const std::string& text) {
    int largest = -1;
    // The search resumes just past the opening brace, so in "{{1}" the first try reads "{1" and is
    // skipped, and the second reads 1.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos)
            break;
        if (const auto n = ParseInt(text.substr(open + 1, close - open - 1)))
            largest = std::max(largest, int(*n));
    }
    return largest;
}

bool HasChinese(const std::string& text) {
    // CJK Unified Ideographs U+4E00..U+9FFF are three UTF-8 bytes from E4 B8 80 to E9 BF BF.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        // Lead byte E4 also starts characters below U+4E00, hence the test of the second byte.
        // Continuation bytes lie in 80..BF, so none is mistaken for a lead.
        if ((lead == 0xE4 && next >= 0xB8) || (lead >= 0xE5 && lead <= 0xE9))
            return true;
    }
    return false;
}

}  // namespace design
