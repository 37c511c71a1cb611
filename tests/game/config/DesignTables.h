#pragma once
// Reading the shipped design tables the way the game's lenient mapper does (numbers may come as
// JSON strings and texts as numbers), with every failure naming the file, record and member.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace design {

using Json = nlohmann::json;

// Text of a file under assets/; an unreadable file fails the test and gives "".
std::string ReadAsset(const std::string& relativePath);

// "Datas/<name>.json" parsed; a missing or malformed table fails the test and gives [].
Json LoadTable(const std::string& name);

// "Adorn.json #12 (Group 300)": where a record is, for failure messages.
std::string Where(const std::string& table, size_t index, const Json& row);

std::optional<int64_t> ParseInt(const std::string& text);
std::optional<double> ParseReal(const std::string& text);

// Typed member reads; a missing or unreadable member fails the test naming `where` and gives 0/"".
int64_t Int(const Json& row, const std::string& member, const std::string& where);
double Real(const Json& row, const std::string& member, const std::string& where);
std::string Text(const Json& row, const std::string& member, const std::string& where);

// Records of a grouped table by `Group`, each list in document order.
std::map<int64_t, std::vector<Json>> ByGroup(const Json& table, const std::string& name);

std::vector<std::string> Split(const std::string& text, char separator);

// The largest n of the format placeholders {n} in a text, -1 when it has none.
int LargestPlaceholder(const std::string& text);

// True when the text holds at least one CJK ideograph (what the player reads is Chinese).
bool HasChinese(const std::string& text);

}  // namespace design
