#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

#include "engine/core/Vec3.h"

namespace engine {

class GameObject;
struct BuildPlan;

// A template: one object tree described in a JSON file under assets/, instantiated by path.
class Prefab {
  public:
    // Cached; nullptr when the file does not exist. A malformed file throws SceneLoadError.
    static std::shared_ptr<const Prefab> Load(const std::string& resourcePath);

    Prefab(std::string resourcePath, std::shared_ptr<const nlohmann::ordered_json> root)
        : path_(std::move(resourcePath)), root_(std::move(root)) {}

    const std::string& path() const { return path_; }
    const nlohmann::ordered_json& root() const { return *root_; }

  private:
    friend class SceneLoader;

    std::string path_;
    std::shared_ptr<const nlohmann::ordered_json> root_;
    // Read from root_ at the first copy (SceneLoader::BuildPrefab).
    mutable std::shared_ptr<const BuildPlan> plan_;
};

// Builds a copy of the template under `parent` (or as a root of the active scene).
// Awake and OnEnable run once the whole copy is built. Throws SceneLoadError.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, GameObject* parent = nullptr);
// Loads and instantiates by path; throws SceneLoadError when missing or malformed.
GameObject* Instantiate(const std::string& resourcePath, GameObject* parent = nullptr);

}  // namespace engine
