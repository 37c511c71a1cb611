#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

// Reads saved values that may be damaged without letting one bad value stop the game: a value
// that does not read is reported on the error log by its key, kept exactly as stored (kind and
// bytes) under "<key>.unreadable" for a later look, and the caller goes on with the default for
// that key. A value of a kind the game never stores (a blob, an integer beyond 32 bits, a
// number where a text belongs or the other way round) is unreadable too.
class SaveReader {
  public:
    static std::string BackupKey(std::string_view key);

    // A decimal 64-bit integer stored as text (or a 32-bit int); defaultValue when absent. An
    // amount outside minimum..maximum is unreadable too (a wallet never goes below 0).
    static int64_t ReadInt64(std::string_view key, int64_t defaultValue,
                             int64_t minimum = INT64_MIN, int64_t maximum = INT64_MAX);
    // An int of at least `minimum`; defaultValue when absent. An unreadable one is also
    // replaced by defaultValue in the store, so it is reported once.
    static int ReadInt(std::string_view key, int defaultValue, int minimum = INT_MIN);
    // A local-culture date text; absent or empty reads defaultText.
    static engine::DateTime ReadLocalDate(std::string_view key, std::string_view defaultText);
    // An invariant date text; absent or empty gives defaultValue.
    static engine::DateTime ReadInvariantDate(std::string_view key, engine::DateTime defaultValue);
    // Hands a stored text to parse, which throws when it cannot read it. Returns false when
    // nothing is stored or the value was unreadable (then reported and kept aside); a value
    // that is not a text, or an empty text, is unreadable, as the game never writes one.
    static bool ReadWith(std::string_view key,
                         const std::function<void(const std::string&)>& parse);

    // Keeps what `key` holds aside and logs why it cannot be read (cut short when long).
    static void ReportUnreadable(std::string_view key, std::string_view reason);
};
