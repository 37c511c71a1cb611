#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"

namespace engine {

using Json = nlohmann::ordered_json;

// The lenient value rules of our tables and saves. Numbers may come as JSON strings holding
// them ("12", " -3 ", "1.5", "1e3"); texts may come as JSON numbers (kept as their decimal text,
// floats in the invariant form: "1.5", never "1,5"). Every To* throws JsonMapError naming the
// value when it does not fit; element errors of lists carry the position ("[2]").
class JsonConvert {
  public:
    static int ToInt(const Json& value);
    static int64_t ToInt64(const Json& value);
    static float ToFloat(const Json& value);
    static double ToDouble(const Json& value);
    // true/false, a number (non-zero is true) or the text "true"/"false" in any case.
    static bool ToBool(const Json& value);
    static std::string ToText(const Json& value);
    // The invariant text "MM/dd/yyyy HH:mm:ss".
    static DateTime ToDateTime(const Json& value);
    static std::vector<int> ToIntList(const Json& value);
    static std::vector<float> ToFloatList(const Json& value);
    static std::vector<std::string> ToTextList(const Json& value);

    static Json FromFloat(float value);
    static Json FromDateTime(const DateTime& value) { return value.ToInvariantText(); }

    // Decimal texts without locale: surrounding spaces and a leading sign are allowed.
    static std::optional<int64_t> ParseInt64(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    // Shortest text that reads back as the same value, invariant form ("0.1", "1e+20").
    static std::string FloatText(float value);
    static std::string DoubleText(double value);

    // The value as shown in messages: a text quoted, anything else as JSON, both cut short.
    static std::string Describe(const Json& value);
};

}  // namespace engine
