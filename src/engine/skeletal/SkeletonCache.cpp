#include "engine/skeletal/SkeletonCache.h"

#include <map>

#include "engine/assets/Resources.h"
#include "engine/skeletal/SkeletonError.h"
#include "engine/skeletal/SkeletonLoader.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<const SkeletonData> SkeletonCache::Get(const std::string& resourcePath) {
    auto& cache = Cache();
    if (const auto it = cache.find(resourcePath); it != cache.end())
        return it->second;
    const auto text = Resources::LoadText(resourcePath);
    if (!text)
        throw SkeletonError(resourcePath + ": no such skeleton file");
    auto data = SkeletonLoader::Parse(*text, resourcePath);
    cache[resourcePath] = data;
    return data;
}

void SkeletonCache::Clear() {
    Cache().clear();
}

}  // namespace engine
