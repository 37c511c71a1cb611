#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

// Reads saved values that may be damaged without letting one bad value stop the game: a value
// that does not parse is reported on the error log by its key, its text is kept under
// "<key>.unreadable" for a later look, and the caller goes on with the default for that key.
class SaveReader {
  public:
    static std::string BackupKey(std::string_view key);

    // A decimal 64-bit integer stored as text; defaultValue when absent. With `minimum`, a
    // smaller amount is unreadable too (a wallet never goes below 0).
    static int64_t ReadInt64(std::string_view key, int64_t defaultValue,
                             int64_t minimum = INT64_MIN);
    // An int; defaultValue when absent. Any other kind stored under the key is unreadable.
    static int ReadInt(std::string_view key, int defaultValue);
    // A local-culture date text; absent or empty reads defaultText.
    static engine::DateTime ReadLocalDate(std::string_view key, std::string_view defaultText);
    // An invariant date text; absent or empty gives defaultValue.
    static engine::DateTime ReadInvariantDate(std::string_view key, engine::DateTime defaultValue);
    // Hands a stored text to parse, which throws when it cannot read it. Returns false when
    // nothing is stored or the value was unreadable (then reported and kept aside); a value
    // that is not a text, or an empty text, is unreadable, as the game never writes one.
    static bool ReadWith(std::string_view key,
                         const std::function<void(const std::string&)>& parse);

    static void ReportUnreadable(std::string_view key, const std::string& text,
                                 std::string_view reason);
};
