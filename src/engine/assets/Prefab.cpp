/*
 * Loads template files into a cache shared by the whole process and places copies of them through
 * SceneLoader. Callers either hold a Prefab and copy it repeatedly or give a path, which goes
 * through the same cache.
 */
#include "engine/assets/Prefab.h"

#include <nlohmann/json.hpp>

#include <map>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoadError.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"

namespace engine {

std::shared_ptr<const Prefab> Prefab::Load(const std::string& resourcePath) {
    static std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> cache;
    static uint64_t generation = 0;
    // Read again once the asset root changed underneath (tests switch roots).
    if (generation != Resources::generation()) {
        generation = Resources::generation();
        cache.clear();
    }
    if (auto it = cache.find(resourcePath); it != cache.end())
        return it->second;
    // A missing file is not cached, so a later call can still find it.
    if (!Resources::Exists(resourcePath))
        return nullptr;
    auto prefab =
        std::make_shared<const Prefab>(resourcePath, SceneLoader::ParseFile(resourcePath));
    // Reached only when parsing succeeded; a malformed file throws above and leaves no entry.
    cache[resourcePath] = prefab;
    return prefab;
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    return SceneLoader::BuildPrefab(prefab, parent);
}

GameObject* Instantiate(const Prefab& prefab, Vec3 position, GameObject* parent) {
    GameObject* go = SceneLoader::BuildPrefab(prefab, parent);
    // Set after the build, so Awake and OnEnable may already have run at the template's own
    // position.
    go->transform().SetPosition(position);
    return go;
}

GameObject* Instantiate(const std::string& resourcePath, GameObject* parent) {
    auto prefab = Prefab::Load(resourcePath);
    if (!prefab)
        throw SceneLoadError(resourcePath + ": template not found under assets/");
    return Instantiate(*prefab, parent);
}

}  // namespace engine
