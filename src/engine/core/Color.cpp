/*
 * Parses hex colour text into float channels, two digits at a time.
 */
#include <cstring>

#include "engine/core/Color.h"

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::FromHex(const char* text, Color& out) {
    if (text == nullptr || text[0] != '#')
        return false;
    const size_t len = std::strlen(text + 1);
    if (len != 6 && len != 8)
        return false;
    // Six-digit text never fills the fourth part, so alpha stays 1.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < len / 2; ++i) {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return false;
        // "#FF8000" gives 255/255 = 1, 128/255 ≈ 0.502 and 0.
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Assigned only once every digit has parsed, so a failure leaves out unchanged.
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace engine
