/*
 * Turns every readable key of the preference store into one JSON text with a checksum, and turns
 * such a text back into typed values. On the way out, ExportTo takes its text from Export and puts
 * it on disk. On the way in, ImportFrom calls Read, which checks the size and hands the text to
 * Parse; Parse throws at the first fault and returns a list only when every value has passed, so
 * the store is replaced last. Export and Parse must compute the checksum over the same form of the
 * values, or no exported file could be read again.
 */
#include "game/save/SaveFile.h"

#include <nlohmann/json.hpp>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/framework/GameVersion.h"
#include "game/save/Bean.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// A real save reaches depth 3: the file is 0, its "values" object 1, one entry such as {"int":
// 200} is 2 and the number 200 is 3.
constexpr int kMaxDepth = 8;

// Hashes the compact dump of the values, not the bytes of the file, so indentation does not
// matter. The order of the keys does: ordered_json keeps them as inserted or parsed, and a file
// with two entries swapped gives another checksum.
std::string Checksum(const Json& values) {
    uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : values.dump()) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits, padded with zeros on the left, and the terminating zero byte.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

// The kind is stored beside the value because a bare JSON number would not tell an int 2 from a
// float 2, and ReadValue has to give back the kind the store held.
Json ValueJson(const engine::PrefValue& value) {
    if (const int* i = std::get_if<int>(&value))
        return Json{{"int", *i}};
    if (const float* f = std::get_if<float>(&value))
        return Json{{"float", *f}};
    return Json{{"text", std::get<std::string>(value)}};
}

// Saved records are JSON texts; one that does not parse would be thrown away at the next start.
bool IsRecordKey(const std::string& key) {
    for (const Bean bean : {Bean::Adorn, Bean::Illness, Bean::Employee, Bean::Customer,
                            Bean::DailyTask, Bean::MainTask}) {
        if (key == BeanKey(bean))
            return true;
    }
    // This list has no entry among the beans above, so its key is compared by name.
    return key == "AchieveBeanList";
}

// The JSON nests no deeper than a save does (the records are texts, not nested objects).
bool WithinDepth(const Json& j, int depth) {
    if (depth > kMaxDepth)
        return false;
    if (j.is_structured()) {
        for (const auto& item : j)
            if (!WithinDepth(item, depth + 1))
                return false;
    }
    return true;
}

// Accepts an object with exactly one member, whose key selects the kind: {"float": 2} gives the
// float 2, while {} or an object with both "int" and "text" is refused.
engine::PrefValue ReadValue(const std::string& key, const Json& v, const std::string& where) {
    const std::string at = where + ": value \"" + key + "\"";
    if (!v.is_object() || v.size() != 1)
        throw SaveFileError(at + " is not one of {\"int\"}, {\"float\"}, {\"text\"}");
    const auto first = v.begin();
    const std::string kind = first.key();
    const Json& item = first.value();
    if (kind == "int") {
        if (!item.is_number_integer() || item.get<int64_t>() < std::numeric_limits<int>::min() ||
            item.get<int64_t>() > std::numeric_limits<int>::max())
            throw SaveFileError(at + ": not a 32-bit whole number");
        return item.get<int>();
    }
    if (kind == "float") {
        if (!item.is_number())
            throw SaveFileError(at + ": not a number");
        const double d = item.get<double>();
        // Checked before the cast, as converting a double outside the range of float is undefined:
        // 1e39 is refused, since a float ends near 3.4e38. Written as a negated "in range" test,
        // it would turn down NaN as well.
        if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max()))
            throw SaveFileError(at + ": out of range");
        return static_cast<float>(d);
    }
    if (kind == "text") {
        if (!item.is_string())
            throw SaveFileError(at + ": not a text");
        std::string text = item.get<std::string>();
        // The text is only tested here; it is returned unparsed, exactly as the file held it.
        if (IsRecordKey(key) && !Json::accept(text))
            throw SaveFileError(at + ": the record is not JSON");
        return text;
    }
    throw SaveFileError(at + ": unknown kind \"" + kind + "\"");
}

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] != '\0' ? fs::path(home) : fs::current_path();
}

}  // namespace

std::string SaveFile::Export(const std::string& exportedAt) {
    Json values = Json::object();
    for (const std::string& key : engine::PlayerPrefs::Keys()) {
        // A key whose value Get cannot return as an int, a float or a text is left out of the
        // file.
        if (const auto value = engine::PlayerPrefs::Get(key))
            values[key] = ValueJson(*value);
    }
    Json file;
    file["format"] = kFormat;
    file["version"] = kVersion;
    file["game"] = GameVersion();
    file["exported"] = exportedAt;
    // Must come before the move below, which takes the content out of `values`.
    file["checksum"] = Checksum(values);
    file["values"] = std::move(values);
    return file.dump(1) + "\n";
}

void SaveFile::ExportTo(const fs::path& file) {
    const std::string text = Export(engine::Clock::Now().ToIsoText());
    // The suffix is added to the whole name (a.json becomes a.json.part), which keeps the
    // temporary file in the target's folder, so the rename need not cross file systems. Newest
    // skips such a file because its extension is not .json.
    const fs::path temporary = fs::path(file).concat(".part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes buffered bytes out now, so that a full disk shows in the stream state tested
        // next. The end of this block closes the file before it is renamed.
        out.flush();
        if (!out)
            throw SaveFileError(file.string() + ": cannot be written");
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        throw SaveFileError(file.string() + ": cannot be written (" + ec.message() + ")");
    }
}

std::vector<std::pair<std::string, engine::PrefValue>> SaveFile::Parse(const std::string& text,
                                                                       const std::string& where) {
    Json file;
    try {
        file = Json::parse(text);
    } catch (const Json::exception& e) {  // also numbers past a double (out_of_range)
        throw SaveFileError(where + ": not a save file (not JSON: " + e.what() + ")");
    }
    if (!WithinDepth(file, 0))
        throw SaveFileError(where + ": not a save file (nested too deep)");
    if (!file.is_object() || !file.contains("format") || file["format"] != kFormat)
        throw SaveFileError(where + ": not a save file of this game");
    // The version is judged before values and checksum, so a file from a newer game is reported as
    // newer and not as damaged, even if its layout has changed.
    if (!file.contains("version") || !file["version"].is_number_integer() ||
        file["version"].get<int64_t>() < 1)
        throw SaveFileError(where + ": damaged (no save version)");
    if (file["version"].get<int64_t>() > kVersion) {
        throw SaveFileError(where + ": made by a newer version of the game (save version " +
                            std::to_string(file["version"].get<int64_t>()) +
                            ", this game reads up to " + std::to_string(kVersion) + ")");
    }
    if (!file.contains("values") || !file["values"].is_object() || !file.contains("checksum") ||
        !file["checksum"].is_string())
        throw SaveFileError(where + ": damaged (values or checksum missing)");
    const Json& values = file["values"];
    if (file["checksum"].get<std::string>() != Checksum(values))
        throw SaveFileError(where + ": damaged (the checksum does not match its values)");
    // Filled entry by entry, but a throw from ReadValue discards it, so the caller gets all values
    // or none.
    std::vector<std::pair<std::string, engine::PrefValue>> out;
    for (const auto& [key, value] : values.items()) {
        if (key.empty())
            throw SaveFileError(where + ": damaged (a value without a key)");
        out.emplace_back(key, ReadValue(key, value, where));
    }
    return out;
}

std::vector<std::pair<std::string, engine::PrefValue>> SaveFile::Read(const fs::path& file) {
    std::error_code ec;
    // The size is asked first, so an oversized file is refused without being loaded into memory.
    const uintmax_t size = fs::file_size(file, ec);
    if (ec)
        throw SaveFileError(file.string() + ": cannot be read (" + ec.message() + ")");
    if (size > kMaxBytes)
        throw SaveFileError(file.string() + ": not a save file (too large)");
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // A file that could not be opened has the fail bit set without the end-of-file bit, and is
    // refused here instead of being parsed as an empty text.
    if (!in && !in.eof())
        throw SaveFileError(file.string() + ": cannot be read");
    return Parse(text, file.string());
}

void SaveFile::ImportFrom(const fs::path& file) {
    const auto values = Read(file);
    engine::PlayerPrefs::ReplaceAll(values);
    engine::PlayerPrefs::SaveNow();
}

std::string SaveFile::FileName() {
    const engine::DateTime now = engine::Clock::Now();
    char text[64];
    // Month and day are padded to two digits so that the names sort by date, which Newest depends
    // on. Two calls on the same day give the same name.
    std::snprintf(text, sizeof text, "acorn-clinic-save-%04d-%02d-%02d.json", now.Year(),
                  now.Month(), now.Day());
    return text;
}

fs::path SaveFile::Folder() {
    if (!folderOverride.empty())
        return folderOverride;
    std::error_code ec;
    if (const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
        documents != nullptr && fs::is_directory(documents, ec))
        return documents;
    const fs::path home = HomeFolder();
    for (const char* name : {"Documents", "Downloads"}) {
        // The error code form makes a folder that is missing or cannot be examined count as "no",
        // so the search moves on to the next candidate.
        if (fs::is_directory(home / name, ec))
            return home / name;
    }
    return home;
}

std::optional<fs::path> SaveFile::Newest() {
    std::optional<fs::path> newest;
    std::error_code ec;
    // If the folder cannot be opened, the iterator starts at its end and the result is none.
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("acorn-clinic-save-", 0) != 0 || entry.path().extension() != ".json")
            continue;
        // Compares names, not file times: "acorn-clinic-save-2024-03-07.json" beats
        // "acorn-clinic-save-2024-02-28.json" even if the February file was copied here later.
        if (!newest || name > newest->filename().string())
            newest = entry.path();
    }
    return newest;
}
