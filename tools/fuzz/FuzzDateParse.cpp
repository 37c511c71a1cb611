// libFuzzer target: arbitrary bytes as date-time texts. Parsing either fails or gives a date
// whose texts read back to the same date.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

using fuzz::Check;

// The input goes to three date parsers, and each date they give is written in three text forms
// that must parse back to an equal date, which must also lie within the type's limits.
void CheckTexts(const engine::DateTime& d) {
    Check(engine::DateTime::ParseInvariant(d.ToInvariantText()) == d);
    Check(engine::DateTime::ParseLocal(d.ToLocalText()) == d);
    Check(engine::DateTime::ParseIso(d.ToIsoText()) == d);
    Check(d >= engine::DateTime::MinValue() && d <= engine::DateTime::MaxValue());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs on the first input only; the fixed time keeps a saved input's result the same on a
    // later run.
    static const bool clockSet = [] {
        engine::Clock::SetFixed(engine::DateTime(2024, 3, 7, 14, 5, 9));
        return true;
    }();
    (void)clockSet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& parsed :
         {engine::DateTime::TryParseInvariant(text), engine::DateTime::TryParseLocal(text),
          engine::DateTime::TryParseIso(text)}) {
        if (parsed) {
            CheckTexts(*parsed);
        }
    }
    // Here a refused text throws. Only invalid_argument counts as a refusal; another exception
    // would end the run.
    try {
        CheckTexts(engine::DateTime::ParseLocal(text));
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
