/*
 * Finds the byte where text nests too deep by counting brackets outside strings, in one loop
 * without recursion or any check that the text is valid JSON.
 */
#include "engine/json/JsonDepth.h"

namespace engine {

std::optional<size_t> JsonTooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // whatever is escaped cannot end the text
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counts from zero: in 65 opening brackets in a row, the last one exceeds the limit
            // and 64 is returned.
            if (++depth > kMaxJsonDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

std::string JsonTooDeepProblem(size_t at) {
    return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (at byte " +
           std::to_string(at) + ")";
}

}  // namespace engine
