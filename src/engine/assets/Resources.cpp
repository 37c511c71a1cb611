/*
 * Finds files under the asset root from paths that may lack an extension, and caches both the
 * files found and the text read. LoadText, Exists and Preload go through Resolve, which remembers
 * hits and leaves misses to Find, the part that asks the file system. Setting the root or clearing
 * the cache raises the generation, by which templates and build plans notice that they are stale.
 */
#include "engine/assets/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace {
struct ResourceState {
    std::filesystem::path root = "assets";
    std::map<std::string, std::string, std::less<>> texts;
    // Found files only, so one added later is still found; saves a stat per instantiation.
    std::map<std::string, std::filesystem::path, std::less<>> resolved;
    std::map<std::string, Resources::Preloader> preloaders;
    // Starts at 1, so a holder that begins with 0 counts as stale at its first check.
    uint64_t generation = 1;
};
ResourceState& State() {
    static ResourceState state;
    return state;
}
// Tried in this order: with both a.json and a.png present, "a" gives a.json.
constexpr const char* kExtensions[] = {".json", ".txt", ".svg", ".png", ".ogg", ".wav"};
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    State().root = std::move(root);
    // Cached files and texts belong to the old root.
    ClearCache();
}

const std::filesystem::path& Resources::root() {
    return State().root;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) {
    if (path.empty())
        return std::nullopt;
    auto& resolved = State().resolved;
    if (auto it = resolved.find(path); it != resolved.end())
        return it->second;
    std::optional<std::filesystem::path> found = Find(path);
    if (found)
        resolved.emplace(std::string(path), *found);
    return found;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path) {
    const std::filesystem::path base = State().root / std::filesystem::path(path);
    std::error_code ec;
    // When no such file exists, the extensions are still tried: "a.b" can find "a.b.json". The
    // error code makes a failed query count as not found instead of throwing.
    if (base.has_extension() && std::filesystem::is_regular_file(base, ec))
        return base;
    for (const char* ext : kExtensions) {
        std::filesystem::path candidate = base;
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) {
    return Resolve(path).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto& texts = State().texts;
    // Keyed by the path as written, so "Coin" and "Coin.json" are kept separately.
    if (auto it = texts.find(path); it != texts.end())
        return it->second;
    auto file = Resolve(path);
    if (!file)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return texts.emplace(std::string(path), buffer.str()).first->second;
}

void Resources::RegisterPreloader(const std::string& extension, Preloader preloader) {
    State().preloaders[extension] = std::move(preloader);
}

void Resources::Preload(std::string_view path) {
    auto file = Resolve(path);
    if (!file)
        return;
    const std::string ext = file->extension().string();
    // Text goes into the cache here; a preloader registered for the same extension runs as well.
    if (ext == ".json" || ext == ".txt") {
        LoadText(path);
    }
    auto it = State().preloaders.find(ext);
    if (it != State().preloaders.end())
        it->second(*file);
}

// Registered preloaders stay, as they are not read from the assets.
void Resources::ClearCache() {
    State().texts.clear();
    State().resolved.clear();
    ++State().generation;
}

uint64_t Resources::generation() {
    return State().generation;
}

}  // namespace engine
