#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace engine {

class AsyncOperation;
class Scene;

// Scene bookkeeping of one engine; only SceneManager and Engine look inside.
struct Engine::SceneState {
    struct Pending {
        enum class Kind { Load, Unload } kind = Kind::Load;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> op;  // null for an immediate load
        bool prepared = false;
        std::vector<std::string> resources;  // preloaded one step at a time
        size_t nextResource = 0;
    };

    std::vector<std::shared_ptr<Scene>> scenes;
    Scene* active = nullptr;
    std::shared_ptr<Scene> keep;
    std::vector<Pending> pending;
};

}  // namespace engine
