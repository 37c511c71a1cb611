/*
 * Answers size and pivot queries for pictures from maps in memory, reading a file's head only when
 * its path is in neither map. Get fills the map of known pictures or the map of failures; Find
 * wraps it, turning a SpriteError into null and one log line. Both reach the maps through State,
 * which empties them when the asset root has changed.
 */
#include "engine/render/SpriteMetrics.h"

#include <map>
#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/SpriteError.h"

namespace engine {

namespace {
struct MetricsState {
    std::filesystem::path root;  // the asset root the entries were read under
    std::map<std::string, std::shared_ptr<const SpriteInfo>, std::less<>> known;
    std::map<std::string, std::string, std::less<>> failed;  // path -> message
    std::set<std::string, std::less<>> reported;
    uint64_t generation = 1;
};
MetricsState& State() {
    static MetricsState state;
    // The plain strings: asked every frame, and a needless clear only costs a re-read.
    if (state.root.native() != Resources::root().native()) {
        state.known.clear();
        state.failed.clear();
        state.reported.clear();
        state.root = Resources::root();
        // Tells callers that hold an earlier answer to ask again.
        ++state.generation;
    }
    return state;
}
}  // namespace

std::shared_ptr<const SpriteInfo> SpriteMetrics::Get(std::string_view resourcePath) {
    auto& known = State().known;
    if (auto it = known.find(resourcePath); it != known.end())
        return it->second;
    // Failures are remembered too: a missing picture is asked for every frame.
    auto& failed = State().failed;
    if (auto it = failed.find(resourcePath); it != failed.end())
        throw SpriteError(it->second);
    try {
        const auto file = Resources::Resolve(resourcePath);
        if (!file || (file->extension() != ".svg" && file->extension() != ".png")) {
            throw SpriteError("no picture at '" + std::string(resourcePath) + "' (looked for " +
                              (Resources::root() / resourcePath).string() + ".svg or .png)");
        }
        auto info = std::make_shared<const SpriteInfo>(ImageHeader::ReadFile(*file));
        known.emplace(std::string(resourcePath), info);
        return info;
    } catch (const SpriteError& e) {
        // Only a SpriteError is remembered; another exception passes through, and the next call
        // tries the file again.
        failed.emplace(std::string(resourcePath), e.what());
        throw;
    }
}

std::shared_ptr<const SpriteInfo> SpriteMetrics::Find(std::string_view resourcePath) {
    if (resourcePath.empty())
        return nullptr;
    try {
        return Get(resourcePath);
    } catch (const SpriteError& e) {
        // emplace reports true just for the first insertion of a path, so later frames stay silent
        // until the set is cleared.
        if (State().reported.emplace(resourcePath).second)
            Log::Error(e.what());
        return nullptr;
    }
}

// Forgets failures and log marks as well, so a picture added since can be found. Infos already
// handed out live on through their shared pointers.
void SpriteMetrics::Clear() {
    State().known.clear();
    State().failed.clear();
    State().reported.clear();
    ++State().generation;
}

uint64_t SpriteMetrics::Generation() {
    return State().generation;
}

}  // namespace engine
