#include "engine/render/TextureKey.h"

#include <set>

namespace engine {

TextureKey TextureKey::Of(std::string_view path) {
    if (path.empty())
        return {};
    // A set's nodes never move, so the keys stay valid as paths are added.
    static std::set<std::string, std::less<>> paths;
    auto it = paths.find(path);
    if (it == paths.end())
        it = paths.emplace(path).first;
    return TextureKey(&*it);
}

}  // namespace engine
