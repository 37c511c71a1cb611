/*
 * Parses and prints the JSON text behind the header's record templates, turning parser exceptions
 * into errors that carry the document's name but no record or member, since the text as a whole
 * failed.
 */
#include "engine/json/JsonMap.h"

#include "engine/json/DepthLimitedParse.h"

namespace engine {

Json JsonMap::Parse(std::string_view text, std::string_view document) {
    try {
        return ParseDepthLimited<Json>(text);
    } catch (const JsonTooDeep& e) {
        throw JsonMapError(std::string(document), "", "", e.what());
    } catch (const Json::exception& e) {
        // Syntax errors, and numbers too large for a double (an out_of_range, not a parse_error).
        // Drop the library's "[json.exception.parse_error.101] " tag.
        std::string detail = e.what();
        // In "[json.exception.parse_error.101] parse error" the tag ends at "] ", so erasing
        // tagEnd + 2 characters leaves "parse error".
        const auto tagEnd = detail.find("] ");
        if (detail.starts_with("[json.exception") && tagEnd != std::string::npos) {
            detail.erase(0, tagEnd + 2);
        }
        throw JsonMapError(std::string(document), "", "", "malformed JSON: " + detail);
    }
}

std::string JsonMap::Dump(const Json& value) {
    // Without the replace handler, the library's default would throw on invalid UTF-8.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonMapError JsonMap::NotA(const char* expected, const Json& value, std::string_view document) {
    return JsonMapError(
        std::string(document), "", "",
        std::string("expected ") + expected + ", found " + JsonConvert::Describe(value));
}

}  // namespace engine
