/*
 * Converts loosely typed JSON values to C++ types and back, and words the errors for values that
 * do not fit. The To* functions branch on the JSON type and send strings through the Parse*
 * functions, which trim the text and must consume it to the end. Integers go through WholeNumber,
 * which applies one set of range rules to every numeric form, and lists go through ToList, which
 * adds the element's position to an error. The Parse* functions report failure as an empty
 * optional, while the To* functions throw JsonMapError.
 */
#include "engine/json/JsonConvert.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/json/JsonMapError.h"

namespace engine {

namespace {

// Strips only these four characters, whatever the locale. The result is a view into the caller's
// text and must not outlive it.
std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// from_chars takes no '+'; a '+' before another sign is not a number.
std::string_view SkipPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" and a lone "+" stay as they are and from_chars then rejects
    // them.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

[[noreturn]] void NotA(const Json& value, const char* what) {
    throw JsonMapError(JsonConvert::Describe(value) + " is not " + what);
}

template <class T>
std::vector<T> ToList(const Json& value, T (*element)(const Json&)) {
    if (!value.is_array()) {
        NotA(value, "a list");
    }
    std::vector<T> result;
    result.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        try {
            result.push_back(element(value[i]));
        } catch (const JsonMapError& e) {
            // Rethrown with the index, so a bad third element is reported as position 2.
            throw e.InElement(i);
        }
    }
    return result;
}

// A whole number in [min, max], from a JSON number or a text holding one.
int64_t WholeNumber(const Json& value, int64_t min, int64_t max, const char* kind) {
    // Declared to return int64_t, though it only throws, so that it fits in the conditional
    // expressions below.
    auto outOfRange = [&]() -> int64_t {
        throw JsonMapError(JsonConvert::Describe(value) + " is out of range for " + kind);
    };
    auto fromDouble = [&](double number) -> int64_t {
        if (number != std::trunc(number)) {
            NotA(value, "a whole number");
        }
        // -min is a power of two, exact as a double; whole doubles below it convert exactly.
        if (number < static_cast<double>(min) || number >= -static_cast<double>(min)) {
            return outOfRange();
        }
        return static_cast<int64_t>(number);
    };
    auto checked = [&](int64_t number) {
        return number < min || number > max ? outOfRange() : number;
    };
    switch (value.type()) {
        case Json::value_t::number_integer:
            return checked(value.get<int64_t>());
        case Json::value_t::number_unsigned:
            // Compared as unsigned first, because a value above INT64_MAX would turn negative when
            // read as int64_t. The lower bound needs no test, as min is negative.
            return value.get<uint64_t>() > static_cast<uint64_t>(max) ? outOfRange()
                                                                      : value.get<int64_t>();
        case Json::value_t::number_float:
            return fromDouble(value.get<double>());
        case Json::value_t::string: {
            const std::string& text = value.get_ref<const std::string&>();
            // Whole digits are tried first so that large values such as 9007199254740993 stay
            // exact, which a double cannot hold. "1e3" fails here and becomes 1000 through the
            // double path, where digits too big for 64 bits end up out of range.
            if (const auto whole = JsonConvert::ParseInt64(text)) {
                return checked(*whole);
            }
            if (const auto number = JsonConvert::ParseDouble(text)) {
                return fromDouble(*number);
            }
            NotA(value, "a number");
        }
        default:
            NotA(value, "a number");
    }
}

// Narrowing to float first is what gives "0.1" for 0.1f; as a double the same value needs many
// more digits. The shortest form of a double takes at most 24 characters, so the buffer is large
// enough.
std::string ShortestText(double value, bool asFloat) {
    char buffer[64];
    const auto result =
        asFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<int64_t> JsonConvert::ParseInt64(std::string_view text) {
    text = SkipPlus(Trim(text));
    int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end pointer is compared to
    // refuse "12abc". Overflow shows up in ec.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> JsonConvert::ParseInt(std::string_view text) {
    const auto value = ParseInt64(text);
    // Parsed in 64 bits and then narrowed, so 2147483648 gives nothing instead of wrapping.
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<double> JsonConvert::ParseDouble(std::string_view text) {
    text = SkipPlus(Trim(text));
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan"; the finiteness test turns those away.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> JsonConvert::ParseFloat(std::string_view text) {
    text = SkipPlus(Trim(text));
    // Parsed straight to float, so the text is rounded once rather than first to double and then
    // again. "1e39" overflows a float and gives nothing.
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string JsonConvert::FloatText(float value) {
    return ShortestText(value, true);
}

std::string JsonConvert::DoubleText(double value) {
    return ShortestText(value, false);
}

std::string JsonConvert::Describe(const Json& value) {
    constexpr size_t kMaxShown = 64;
    // The replace handler matters: by default dump throws on invalid UTF-8, which would hide the
    // error being described.
    std::string shown = value.is_string()
                            ? value.get_ref<const std::string&>()
                            : value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (shown.size() > kMaxShown) {
        shown = shown.substr(0, kMaxShown) + "...";
    }
    // Quotes go on after the cut, so a shortened text still has its closing quote.
    return value.is_string() ? "\"" + shown + "\"" : shown;
}

int64_t JsonConvert::ToInt64(const Json& value) {
    return WholeNumber(value, INT64_MIN, INT64_MAX, "a 64-bit whole number");
}

int JsonConvert::ToInt(const Json& value) {
    return static_cast<int>(WholeNumber(value, INT32_MIN, INT32_MAX, "a 32-bit whole number"));
}

double JsonConvert::ToDouble(const Json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        if (const auto parsed = ParseDouble(value.get_ref<const std::string&>())) {
            return *parsed;
        }
    }
    NotA(value, "a number");
}

float JsonConvert::ToFloat(const Json& value) {
    const double number = ToDouble(value);
    // Tested before the cast, because converting a double beyond the float range is undefined
    // behaviour. 1e39 is refused here.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        throw JsonMapError(Describe(value) + " is out of range for a single-precision number");
    }
    return static_cast<float>(number);
}

bool JsonConvert::ToBool(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_number()) {
        return value.get<double>() != 0.0;
    }
    if (value.is_string()) {
        std::string text(Trim(value.get_ref<const std::string&>()));
        for (char& c : text) {
            // Lowers ASCII letters only, independent of locale, so " TRUE " matches after
            // trimming. Number texts such as "1" are not accepted as booleans.
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        if (text == "true") {
            return true;
        }
        if (text == "false") {
            return false;
        }
    }
    NotA(value, "a boolean");
}

// Booleans, null, arrays and objects are refused rather than written out as JSON.
std::string JsonConvert::ToText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return value.get<std::string>();
        case Json::value_t::number_integer:
            return std::to_string(value.get<int64_t>());
        case Json::value_t::number_unsigned:
            return std::to_string(value.get<uint64_t>());
        case Json::value_t::number_float:
            return DoubleText(value.get<double>());
        default:
            NotA(value, "a text");
    }
}

DateTime JsonConvert::ToDateTime(const Json& value) {
    if (value.is_string()) {
        if (const auto parsed = DateTime::TryParseInvariant(value.get_ref<const std::string&>())) {
            return *parsed;
        }
    }
    NotA(value, "a date-time of the form MM/dd/yyyy HH:mm:ss");
}

std::vector<int> JsonConvert::ToIntList(const Json& value) {
    return ToList(value, &ToInt);
}

std::vector<float> JsonConvert::ToFloatList(const Json& value) {
    return ToList(value, &ToFloat);
}

std::vector<std::string> JsonConvert::ToTextList(const Json& value) {
    return ToList(value, &ToText);
}

Json JsonConvert::FromFloat(float value) {
    // JSON has no form for NaN or infinity, so they are written as null. JsonFields::Read skips a
    // null member and keeps the record's value.
    if (!std::isfinite(value)) {
        return nullptr;
    }
    // Through its shortest text, so 0.1f is written as 0.1 and not as 0.10000000149011612.
    return ParseDouble(FloatText(value)).value_or(static_cast<double>(value));
}

}  // namespace engine
