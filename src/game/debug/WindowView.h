#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class WindowBase;

// The popup windows as the bot sees them: by their registry names ("p_jingying") and the object
// paths of their parts ("i_back/GetBtn").
class WindowView {
  public:
    // The window when it is shown, else null.
    static WindowBase* Open(const std::string& name);
    // Shown and its show clip has ended, so its buttons stand still.
    static bool Settled(const std::string& name);
    // A part of a shown window by its path under the window object, or null.
    static engine::GameObject* Part(const std::string& name, const std::string& path);
    // The names of every shown window.
    static std::vector<std::string> OpenNames();
    // Shown objects of that name under `root` (root included), in hierarchy order.
    static std::vector<engine::GameObject*> ShownNamed(engine::GameObject& root,
                                                       const std::string& name);
};
