#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AsyncOperation;
class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// Loads scenes by name: from a builder registered in code, or from "Scenes/<name>" under
// the asset root. Loads apply at the end of the frame (or at once outside a frame).
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterBuilder(const std::string& name, Builder builder);
    static bool Exists(const std::string& name);

    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    static std::vector<Scene*> LoadedScenes();  // not counting the kept-alive objects' scene
    static Scene& DontDestroyScene();

    // Frame loop: advances background loads, applies pending loads and unloads.
    static void ApplyPending();
    static void Shutdown();
};

}  // namespace engine
