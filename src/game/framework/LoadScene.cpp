/*
 * Passes scene loads on to the engine and remembers the wanted names in static fields. That is how
 * a request survives until the loading screen is up: loadSceneLoadingHUD stores the names, and
 * LoadingHUDControl reads them once its own scene runs.
 */
#include "game/framework/LoadScene.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

void LoadScene::loadSceneLoadingHUD(const std::string& name, const std::string& addName) {
    engine::Log::Info("Load Scene Name: " + name);
    // Both names are stored before the loading scene is requested, since that scene reads them. An
    // omitted addName overwrites one left from an earlier load.
    sceneName = name;
    addSceneName = addName;
    engine::SceneManager::LoadScene(kLoadingScene, engine::LoadSceneMode::Additive);
}

std::shared_ptr<engine::AsyncOperation> LoadScene::loadSceneAsync(const std::string& name) {
    engine::Log::Info("Load SceneAsync Name: " + name);
    sceneName = name;
    return engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Single);
}

void LoadScene::loadNewScene(const std::string& name) {
    sceneName = name;
    engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Single);
}

void LoadScene::loadNewScene() {
    if (sceneName.empty()) {
        engine::Log::Error("Err SceneName is Null!");
        return;
    }
    engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Single);
}

void LoadScene::loadSceneAdd(const std::string& name) {
    // sceneName is left alone, so an added scene does not change what loadNewScene() loads.
    engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
}

std::shared_ptr<engine::AsyncOperation> LoadScene::unLoadSceneAsync(const std::string& name) {
    return engine::SceneManager::UnloadSceneAsync(name);
}
