#include "engine/tween/Utf8.h"

namespace engine {

namespace {
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Length of the character starting at `at`: its lead byte and the continuation bytes after
// it, at most as many as the lead byte announces.
size_t CharLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t expected = 1;
    if ((lead & 0xE0) == 0xC0)
        expected = 2;
    else if ((lead & 0xF0) == 0xE0)
        expected = 3;
    else if ((lead & 0xF8) == 0xF0)
        expected = 4;
    size_t length = 1;
    while (length < expected && at + length < text.size() && IsContinuation(text[at + length]))
        ++length;
    return length;
}
}  // namespace

std::vector<size_t> Utf8::Boundaries(std::string_view text) {
    std::vector<size_t> ends{0};
    for (size_t at = 0; at < text.size();) {
        at += CharLength(text, at);
        ends.push_back(at);
    }
    return ends;
}

size_t Utf8::CountCodePoints(std::string_view text) {
    return Boundaries(text).size() - 1;
}

std::string_view Utf8::Prefix(std::string_view text, size_t count) {
    size_t at = 0;
    for (size_t n = 0; n < count && at < text.size(); ++n)
        at += CharLength(text, at);
    return text.substr(0, at);
}

}  // namespace engine
