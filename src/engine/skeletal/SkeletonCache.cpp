/*
 * Keeps one shared copy of each parsed skeleton, keyed by resource path. A lookup tries the map
 * first, then the result of a background prefetch, and only then reads and parses the file itself.
 * The map has no lock, so calls must not overlap across threads.
 */
#include "engine/skeletal/SkeletonCache.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/skeletal/SkeletonError.h"
#include "engine/skeletal/SkeletonLoader.h"
#include "engine/skeletal/SkeletonPrefetch.h"

namespace engine {

namespace {
struct CacheState {
    std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    // Declared last: its workers stop before the cache goes.
    SkeletonPrefetch prefetch;
    uint64_t prefetchGeneration = 0;
};
CacheState& State() {
    static CacheState state;
    return state;
}
}  // namespace

std::shared_ptr<const SkeletonData> SkeletonCache::Get(const std::string& resourcePath) {
    auto& state = State();
    if (const auto it = state.cache.find(resourcePath); it != state.cache.end())
        return it->second;
    std::shared_ptr<const SkeletonData> data;
    // Prefetched data counts only while Resources is at the generation the prefetch started in;
    // otherwise the file is read afresh.
    if (state.prefetchGeneration == Resources::generation())
        data = state.prefetch.Take(resourcePath);
    if (!data) {
        const auto text = Resources::LoadText(resourcePath);
        if (!text)
            throw SkeletonError(resourcePath + ": no such skeleton file");
        data = SkeletonLoader::Parse(*text, resourcePath);
    }
    // Reached only on success: a path that threw is not stored, so the next Get tries it again.
    state.cache[resourcePath] = data;
    return data;
}

void SkeletonCache::Prefetch(const std::string& folder) {
    std::vector<SkeletonPrefetch::File> files;
    const std::filesystem::path root = Resources::root();
    // With an error code, a folder that can't be opened yields no files instead of an exception.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json")
            continue;
        // The key must match what callers pass to Get: root/Skeletons/a.json becomes
        // "Skeletons/a", with forward slashes on every platform.
        std::filesystem::path resource = it->path().lexically_relative(root);
        resource.replace_extension();
        if (State().cache.count(resource.generic_string()) == 0)
            files.push_back({resource.generic_string(), it->path().string()});
    }
    // hardware_concurrency may return 0, and the max keeps the unsigned subtraction from wrapping.
    // One core gives 1 worker, 3 give 2, 8 give 3.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    State().prefetchGeneration = Resources::generation();
    State().prefetch.Start(std::move(files), std::clamp(cores - 1, 1u, 3u));
}

void SkeletonCache::Clear() {
    State().prefetch.Stop();
    State().cache.clear();
}

}  // namespace engine
