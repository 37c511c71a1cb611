/*
 * Extracts a picture's size, pivot and slice border from its header text or bytes, without
 * decoding any pixels. ReadFile chooses the format by extension and passes the content to ReadSvg
 * or ReadPng. The SVG path cuts out the root tag once, then searches that slice for attributes and
 * converts their values to numbers. The PNG path reads two integers at fixed offsets. Problems end
 * in Fail, which throws, so callers get either a filled SpriteInfo or an exception.
 */
#include "engine/render/ImageHeader.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/render/SpriteError.h"

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& fileName, const std::string& problem) {
    throw SpriteError(fileName + ": " + problem);
}

// The text of the root <svg ...> tag, after any XML declaration, comments and doctype.
std::string_view RootTag(std::string_view text, const std::string& fileName) {
    // Each pass jumps to the next '<' and skips one prologue construct. The comment test must come
    // before the "<!" test: a comment may contain '>', so it has to be skipped to its "-->" and
    // not to the first '>'.
    size_t pos = 0;
    while (true) {
        pos = text.find('<', pos);
        if (pos == std::string_view::npos)
            Fail(fileName, "no <svg> root element");
        if (text.compare(pos, 4, "<!--") == 0) {
            const size_t end = text.find("-->", pos + 4);
            if (end == std::string_view::npos)
                Fail(fileName, "unterminated comment before the <svg> root");
            pos = end + 3;
            continue;
        }
        if (text.compare(pos, 2, "<?") == 0 || text.compare(pos, 2, "<!") == 0) {
            pos = text.find('>', pos);
            if (pos == std::string_view::npos)
                Fail(fileName, "no <svg> root element");
            continue;
        }
        break;
    }
    // The character after "<svg" must end the name, so a tag such as "<svgfoo>" is refused.
    const bool svg = text.compare(pos, 4, "<svg") == 0 && pos + 4 < text.size() &&
                     (text[pos + 4] == ' ' || text[pos + 4] == '\n' || text[pos + 4] == '\t' ||
                      text[pos + 4] == '\r' || text[pos + 4] == '>' || text[pos + 4] == '/');
    if (!svg)
        Fail(fileName, "the root element is not <svg>");
    const size_t end = text.find('>', pos);
    if (end == std::string_view::npos)
        Fail(fileName, "unterminated <svg> tag");
    // The result is a view into `text`, without the closing '>', and is valid only as long as the
    // caller's buffer.
    return text.substr(pos, end - pos);
}

// Value of attribute `name` in a tag, matching whole attribute names only.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // Whitespace before the match and '=' after it make this a whole name. Searching for
        // "width" in ' data-width="5" width="8"' skips the first hit, which follows '-', and
        // returns 8.
        const bool startsName = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' ||
                                            tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
        size_t after = pos + name.size();
        while (after < tag.size() && tag[after] == ' ')
            ++after;
        if (startsName && after < tag.size() && tag[after] == '=') {
            size_t q = after + 1;
            while (q < tag.size() && tag[q] == ' ')
                ++q;
            if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
                // The closing quote must be the same character as the opening one, so a value in
                // double quotes may contain single quotes.
                const size_t close = tag.find(tag[q], q + 1);
                if (close != std::string_view::npos)
                    return tag.substr(q + 1, close - q - 1);
            }
        }
        pos += name.size();
    }
    return std::nullopt;
}

// Numbers separated by spaces and/or commas; an optional "px" unit after each is accepted.
std::optional<std::vector<float>> Numbers(std::string_view text) {
    // "0 0 64px,32" gives 0, 0, 64, 32. Blank text gives an empty list, whereas text that is not a
    // number gives nullopt; NumbersOf rejects both, the first through its count check.
    std::vector<float> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t' ||
                                   text[i] == '\n' || text[i] == '\r'))
            ++i;
        if (i >= text.size())
            break;
        float value = 0;
        const char* first = text.data() + i;
        const char* last = text.data() + text.size();
        // std::from_chars does not accept a leading plus sign, so it is stepped over here.
        if (*first == '+')
            ++first;
        auto [ptr, ec] = std::from_chars(first, last, value);
        // This also catches unknown units: "12em" reads 12, then fails on "em" in the next pass.
        if (ec != std::errc())
            return std::nullopt;
        i = static_cast<size_t>(ptr - text.data());
        if (text.compare(i, 2, "px") == 0)
            i += 2;
        out.push_back(value);
    }
    return out;
}

// An empty result means the attribute is absent, which callers treat as "use the default". That
// stays unambiguous because they ask for a count of at least one; an attribute that is present but
// malformed throws instead.
std::vector<float> NumbersOf(std::string_view tag, std::string_view name, size_t count,
                             const std::string& fileName) {
    auto value = Attribute(tag, name);
    if (!value)
        return {};
    auto numbers = Numbers(*value);
    if (!numbers || numbers->size() != count) {
        Fail(fileName, std::string(name) + "=\"" + std::string(*value) + "\" needs " +
                           std::to_string(count) + " numbers");
    }
    return *numbers;
}

// The caller must make sure that four bytes exist from `at`. Bytes 0, 0, 1, 44 give 1 * 256 + 44 =
// 300. The cast to unsigned char keeps bytes of 128 and above from being sign-extended into the
// higher bits.
uint32_t BigEndian32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

}  // namespace

SpriteInfo ImageHeader::ReadSvg(std::string_view text, const std::string& fileName) {
    const std::string_view tag = RootTag(text, fileName);
    SpriteInfo info;
    // Only the third and fourth numbers, the width and height, are used. A malformed viewBox
    // throws and does not fall back to the width and height attributes.
    if (auto box = NumbersOf(tag, "viewBox", 4, fileName); !box.empty()) {
        info.size = {box[2], box[3]};
    } else {
        auto w = NumbersOf(tag, "width", 1, fileName);
        auto h = NumbersOf(tag, "height", 1, fileName);
        if (w.empty() || h.empty())
            Fail(fileName, "the <svg> root has neither a viewBox nor width and height");
        info.size = {w[0], h[0]};
    }
    if (info.size.x <= 0 || info.size.y <= 0)
        Fail(fileName, "the picture size must be above zero");
    if (auto pivot = NumbersOf(tag, "data-pivot", 2, fileName); !pivot.empty()) {
        info.pivot = {pivot[0], pivot[1]};
    }
    if (auto slice = NumbersOf(tag, "data-slice", 4, fileName); !slice.empty()) {
        for (float v : slice) {
            if (v < 0)
                Fail(fileName, "data-slice borders must not be negative");
        }
        info.borderLeft = slice[0];
        info.borderTop = slice[1];
        info.borderRight = slice[2];
        info.borderBottom = slice[3];
        // Borders may meet but not overlap: on a picture 64 wide, 32 + 32 passes and 40 + 32
        // fails.
        if (info.borderLeft + info.borderRight > info.size.x ||
            info.borderTop + info.borderBottom > info.size.y) {
            Fail(fileName, "data-slice borders are wider than the picture");
        }
    }
    return info;
}

SpriteInfo ImageHeader::ReadPng(std::string_view bytes, const std::string& fileName) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // The length is tested first because the later reads need it: 8 signature bytes, a 4-byte
    // chunk length, the 4-byte chunk type, then width at 16 and height at 20 end exactly at byte
    // 24.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR")
        Fail(fileName, "not a PNG file");
    SpriteInfo info;
    info.size = {static_cast<float>(BigEndian32(bytes, 16)),
                 static_cast<float>(BigEndian32(bytes, 20))};
    if (info.size.x <= 0 || info.size.y <= 0)
        Fail(fileName, "the picture size must be above zero");
    return info;
}

SpriteInfo ImageHeader::ReadFile(const std::filesystem::path& file) {
    const std::string fileName = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in)
        Fail(fileName, "cannot be read");
    const std::string ext = file.extension().string();
    if (ext == ".png") {
        std::string head(24, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // A shorter file leaves fewer bytes here, and ReadPng then rejects it by length.
        head.resize(static_cast<size_t>(in.gcount()));
        return ReadPng(head, fileName);
    }
    if (ext != ".svg")
        Fail(fileName, "is neither .svg nor .png");
    std::ostringstream text;
    text << in.rdbuf();
    return ReadSvg(text.str(), fileName);
}

}  // namespace engine
