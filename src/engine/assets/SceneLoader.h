#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Prefab;
class Scene;

// Builds scenes and templates from their JSON files.
//
// A file is {"objects": [object, ...]} (a scene) or one object (a template). An object:
//   {"name": "bt_ok", "active": true, "layer": 0, "position": [x, y, z], "scale": [x, y, z],
//    "rotation": degrees, "components": [{"type": "Button", field: value, ...}],
//    "children": [object, ...]}
// or {"template": "Prefabs/Coin", "name": ..., "position": ...} to place a template copy.
// Object references are paths from the file's roots ("UICanvas/p_shop/bt_close").
class SceneLoader {
  public:
    static void BuildScene(Scene& scene, const std::string& resourcePath);
    static GameObject* BuildPrefab(const Prefab& prefab, GameObject* parent);
    // Every resource a scene file refers to (templates, textures, sounds), for preloading.
    static std::vector<std::string> CollectResources(const std::string& resourcePath);
    // Parses a JSON resource; throws SceneLoadError naming the file.
    static std::shared_ptr<const nlohmann::ordered_json> ParseFile(const std::string& resourcePath);
};

}  // namespace engine
