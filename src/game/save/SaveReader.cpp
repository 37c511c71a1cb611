/*
 * Reads single preference values and falls back to a default when one is damaged. Look brings
 * whatever the key holds into one form, the reader tests it, and a value that fails goes through
 * KindFault or a range message to ReportUnreadable, which copies it aside and logs it. ReadInt
 * alone then overwrites the bad value; the other readers leave it in place, so reading the key
 * again reports it again.
 */
#include "game/save/SaveReader.h"

#include <exception>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/json/JsonConvert.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// What a key holds: its text (a number as the text of that number), whether it was a text, and
// for a value of no kind the game reads (a blob, an integer beyond 32 bits) what it is.
struct Stored {
    std::string text;
    bool isText = false;
    std::string other;
};

// An int 200 becomes the text "200" with isText false, which lets ReadInt64 parse both forms while
// ReadWith can still refuse numbers. With no value, `other` tells an absent key from one of an
// unknown kind; the date readers count on it being empty for an absent key.
Stored Look(std::string_view key, const std::optional<engine::PrefValue>& value) {
    if (!value) {
        return {"", false, engine::PlayerPrefs::DescribeOther(key)};
    }
    if (const auto* text = std::get_if<std::string>(&*value)) {
        return {*text, true, ""};
    }
    if (const int* number = std::get_if<int>(&*value)) {
        return {std::to_string(*number), false, ""};
    }
    return {engine::JsonConvert::FloatText(std::get<float>(*value)), false, ""};
}

Stored Look(std::string_view key) {
    return Look(key, engine::PlayerPrefs::Get(key));
}

// At most `limit` bytes of `text`, cut at a character boundary, marked when cut.
std::string Shortened(std::string_view text, size_t limit) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    size_t end = limit;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. With a limit of 40 and a two-byte
    // character at bytes 39 and 40, the cut moves back to 39 and drops the whole character. The
    // ellipsis is added on top of the limit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end)) + "…";
}

std::string Quoted(const std::string& text) {
    constexpr size_t kShown = 40;
    return "\"" + Shortened(text, kShown) + "\"";
}

// The reason a value that is not what the reader wants gives: its kind first, then its text.
std::string KindFault(const Stored& stored, std::string_view wanted) {
    // Such a value has an empty text, so quoting it would say nothing.
    if (!stored.other.empty()) {
        return stored.other;
    }
    return Quoted(stored.text) + " is not " + std::string(wanted);
}

}  // namespace

std::string SaveReader::BackupKey(std::string_view key) {
    return std::string(key) + ".unreadable";
}

void SaveReader::ReportUnreadable(std::string_view key, std::string_view reason) {
    constexpr size_t kReasonShown = 240;
    const std::string backup = BackupKey(key);
    // The copy has to be made while the key still holds the bad value; ReadInt overwrites it right
    // after this call.
    engine::PlayerPrefs::CopyValue(key, backup);
    engine::Log::Error("Saved value " + std::string(key) + " is unreadable (" +
                       Shortened(reason, kReasonShown) + "); kept it as " + backup +
                       " and went on with the default");
}

int64_t SaveReader::ReadInt64(std::string_view key, int64_t defaultValue, int64_t minimum,
                              int64_t maximum) {
    if (!engine::PlayerPrefs::HasKey(key)) {
        return defaultValue;
    }
    const Stored stored = Look(key);
    const auto value =
        stored.other.empty() ? engine::JsonConvert::ParseInt64(stored.text) : std::nullopt;
    if (value && *value >= minimum && *value <= maximum) {
        return *value;
    }
    // `value` is tested first because the range branches dereference it. With a minimum of 0, a
    // stored "-5" gives "-5 is below 0".
    ReportUnreadable(key, !value ? KindFault(stored, "a decimal 64-bit integer")
                          : *value < minimum
                              ? stored.text + " is below " + std::to_string(minimum)
                              : stored.text + " is above " + std::to_string(maximum));
    return defaultValue;
}

int SaveReader::ReadInt(std::string_view key, int defaultValue, int minimum) {
    // One look in the usual case: these keys are read while playing.
    const auto value = engine::PlayerPrefs::Get(key);
    // Points into `value`, so it stays valid until the method returns.
    const int* number = value ? std::get_if<int>(&*value) : nullptr;
    if (number != nullptr && *number >= minimum) {
        return *number;
    }
    // Get returns nothing both for an absent key and for a kind it cannot express. Only the first
    // is normal; the second goes on to be reported.
    if (!value && !engine::PlayerPrefs::HasKey(key)) {
        return defaultValue;
    }
    ReportUnreadable(key, number != nullptr
                              ? std::to_string(*number) + " is below " + std::to_string(minimum)
                              : KindFault(Look(key, value), "a 32-bit integer"));
    engine::PlayerPrefs::SetInt(key, defaultValue);
    return defaultValue;
}

engine::DateTime SaveReader::ReadLocalDate(std::string_view key, std::string_view defaultText) {
    const Stored stored = Look(key);
    if (stored.other.empty()) {
        const std::string text = stored.text.empty() ? std::string(defaultText) : stored.text;
        if (const auto value = engine::DateTime::TryParseLocal(text)) {
            return *value;
        }
    }
    ReportUnreadable(key, KindFault(stored, "a date and time"));
    // The last resort, so defaultText must itself be a readable date.
    return engine::DateTime::ParseLocal(defaultText);
}

engine::DateTime SaveReader::ReadInvariantDate(std::string_view key,
                                               engine::DateTime defaultValue) {
    const Stored stored = Look(key);
    if (stored.other.empty()) {
        if (stored.text.empty()) {
            return defaultValue;
        }
        if (const auto value = engine::DateTime::TryParseInvariant(stored.text)) {
            return *value;
        }
    }
    ReportUnreadable(key, KindFault(stored, "a date of the form MM/dd/yyyy HH:mm:ss"));
    return defaultValue;
}

bool SaveReader::ReadWith(std::string_view key,
                          const std::function<void(const std::string&)>& parse) {
    if (!engine::PlayerPrefs::HasKey(key)) {
        return false;
    }
    const Stored stored = Look(key);
    if (!stored.other.empty() || !stored.isText || stored.text.empty()) {
        // A stored int 5 gives "5" is not a text; the fixed wording is left for a text that is
        // empty.
        ReportUnreadable(key, !stored.isText ? KindFault(stored, "a text") : "an empty text");
        return false;
    }
    try {
        parse(stored.text);
        return true;
    } catch (const std::exception& e) {
        // Whatever parse changed before it threw is not undone here, so a parse function should
        // finish reading before it alters its owner.
        ReportUnreadable(key, e.what());
        return false;
    }
}
