#include "game/save/SaveReader.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/json/JsonConvert.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// The stored value as text whatever its kind: a store edited by hand may hold a number where
// the game writes a text.
std::string StoredText(std::string_view key) {
    constexpr const char* kNotText = "\x1f";
    const std::string text = engine::PlayerPrefs::GetString(key, kNotText);
    if (text != kNotText) {
        return text;
    }
    if (const int number = engine::PlayerPrefs::GetInt(key, INT_MIN); number != INT_MIN) {
        return std::to_string(number);
    }
    const float real = engine::PlayerPrefs::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    return std::isnan(real) ? "" : engine::JsonConvert::FloatText(real);
}

}  // namespace

std::string SaveReader::BackupKey(std::string_view key) {
    return std::string(key) + ".unreadable";
}

void SaveReader::ReportUnreadable(std::string_view key, const std::string& text,
                                  std::string_view reason) {
    const std::string backup = BackupKey(key);
    engine::PlayerPrefs::SetString(backup, text);
    engine::Log::Error("Saved value " + std::string(key) + " is unreadable (" +
                       std::string(reason) + "); kept it as " + backup +
                       " and went on with the default");
}

int64_t SaveReader::ReadInt64(std::string_view key, int64_t defaultValue, int64_t minimum) {
    if (!engine::PlayerPrefs::HasKey(key)) {
        return defaultValue;
    }
    const std::string text = StoredText(key);
    const auto value = engine::JsonConvert::ParseInt64(text);
    if (value && *value >= minimum) {
        return *value;
    }
    ReportUnreadable(key, text,
                     value ? "\"" + text + "\" is below " + std::to_string(minimum)
                           : "\"" + text + "\" is not a decimal 64-bit integer");
    return defaultValue;
}

int SaveReader::ReadInt(std::string_view key, int defaultValue) {
    if (!engine::PlayerPrefs::HasKey(key)) {
        return defaultValue;
    }
    constexpr int kNotInt = INT_MIN;
    const int number = engine::PlayerPrefs::GetInt(key, kNotInt);
    if (number != kNotInt || engine::PlayerPrefs::GetInt(key, 0) == kNotInt) {
        return number;
    }
    const std::string text = StoredText(key);
    ReportUnreadable(key, text, "\"" + text + "\" is not a 32-bit integer");
    return defaultValue;
}

engine::DateTime SaveReader::ReadLocalDate(std::string_view key, std::string_view defaultText) {
    std::string text = StoredText(key);
    if (text.empty()) {
        text = defaultText;
    }
    if (const auto value = engine::DateTime::TryParseLocal(text)) {
        return *value;
    }
    ReportUnreadable(key, text, "\"" + text + "\" is not a date and time");
    return engine::DateTime::ParseLocal(defaultText);
}

engine::DateTime SaveReader::ReadInvariantDate(std::string_view key,
                                               engine::DateTime defaultValue) {
    const std::string text = StoredText(key);
    if (text.empty()) {
        return defaultValue;
    }
    if (const auto value = engine::DateTime::TryParseInvariant(text)) {
        return *value;
    }
    ReportUnreadable(key, text, "\"" + text + "\" is not a date of the form MM/dd/yyyy HH:mm:ss");
    return defaultValue;
}

bool SaveReader::ReadWith(std::string_view key,
                          const std::function<void(const std::string&)>& parse) {
    if (!engine::PlayerPrefs::HasKey(key)) {
        return false;
    }
    const std::string text = StoredText(key);
    if (text.empty() || engine::PlayerPrefs::GetString(key, "\x1f") == "\x1f") {
        ReportUnreadable(
            key, text,
            text.empty() ? "an empty or unreadable value" : "a number where a text belongs");
        return false;
    }
    try {
        parse(text);
        return true;
    } catch (const std::exception& e) {
        ReportUnreadable(key, text, e.what());
        return false;
    }
}
