/*
 * Holds a scene's name and its root objects through shared pointers; the friend classes can change
 * that list directly, while other code gets raw pointers to the roots or their count.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: it owns its root objects.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t rootCount() const { return roots_.size(); }

  private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;

    std::string name_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace engine
