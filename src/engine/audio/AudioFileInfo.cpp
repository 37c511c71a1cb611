/*
 * Works out a sound's duration from raw bytes. Length() loads the whole file into memory, tries
 * the WAV parser, and falls back to the Ogg one when that yields nothing. Both parsers check sizes
 * before they call LittleEndian(), which does no bounds check of its own.
 */
#include "engine/audio/AudioFileInfo.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {

namespace {
uint64_t LittleEndian(std::string_view bytes, size_t at, int count) {
    uint64_t v = 0;
    // Goes from the highest byte down: 44 AC 00 00 becomes 0xAC44, which is 44100.
    for (int i = count - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
}
}  // namespace

std::optional<double> AudioFileInfo::WavLength(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return std::nullopt;
    uint64_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const uint64_t size = LittleEndian(bytes, at + 4, 4);
        if (id == "fmt " && at + 8 + 12 <= bytes.size()) {
            // The byte rate sits 8 bytes into the chunk body, after format tag, channel count and
            // sample rate.
            byteRate = LittleEndian(bytes, at + 8 + 8, 4);
        } else if (id == "data") {
            if (byteRate == 0)
                return std::nullopt;
            // A truncated file plays what is there.
            const uint64_t available = bytes.size() - (at + 8);
            return static_cast<double>(std::min(size, available)) / static_cast<double>(byteRate);
        }
        // Chunk bodies are padded to an even length that the size field leaves out: a 5-byte body
        // advances 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<double> AudioFileInfo::OggLength(std::string_view bytes) {
    if (bytes.size() < 28 || bytes.substr(0, 4) != "OggS")
        return std::nullopt;
    // The identification header: "\x01vorbis", version (4), channels (1), sample rate (4).
    const size_t id = bytes.find(std::string_view("\x01vorbis", 7));
    if (id == std::string_view::npos || id > 512 || id + 16 > bytes.size())
        return std::nullopt;
    const uint64_t rate = LittleEndian(bytes, id + 12, 4);
    if (rate == 0)
        return std::nullopt;
    // The last page's granule position counts every sample of the stream.
    const size_t last = bytes.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > bytes.size())
        return std::nullopt;
    const uint64_t granule = LittleEndian(bytes, last + 6, 8);
    // All bits set means no packet ends on this page, so it holds no sample position.
    if (granule == ~uint64_t{0})
        return std::nullopt;
    // For example, 88200 samples at 44100 per second give 2 seconds.
    return static_cast<double>(granule) / static_cast<double>(rate);
}

std::optional<double> AudioFileInfo::Length(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string bytes = buffer.str();
    if (auto wav = WavLength(bytes))
        return wav;
    return OggLength(bytes);
}

}  // namespace engine
