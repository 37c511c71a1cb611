#pragma once

#include <memory>
#include <string>

namespace engine {
class AsyncOperation;
}

// Loads and unloads scenes by name.
class LoadScene {
  public:
    static constexpr const char* kLoadingScene = "LoadingHUD";

    // The scene being or last loaded, and a scene to add on top once the loading screen is done
    // (empty: none).
    static inline std::string sceneName;
    static inline std::string addSceneName;

    // Shows the loading screen on top of the current scenes; it then loads `name`.
    static void loadSceneLoadingHUD(const std::string& name, const std::string& addName = "");
    // Starts loading `name` in the background; it replaces the current scenes when it activates.
    static std::shared_ptr<engine::AsyncOperation> loadSceneAsync(const std::string& name);
    static void loadNewScene(const std::string& name);
    // Loads sceneName; logs an error when none was stored.
    static void loadNewScene();
    static void loadSceneAdd(const std::string& name);
    static std::shared_ptr<engine::AsyncOperation> unLoadSceneAsync(const std::string& name);
};
