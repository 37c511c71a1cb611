/*
 * Looks up windows by name in UIControl on every call and keeps nothing between calls. Settled and
 * Part both go through Open, so to them a registered but hidden window is the same as none.
 */
#include "game/debug/WindowView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiAnimation.h"
#include "game/ui/UIControl.h"
#include "game/ui/WindowBase.h"

WindowBase* WindowView::Open(const std::string& name) {
    WindowBase* window = UIControl::FindWindow(name);
    return window != nullptr && window->gameObject().activeInHierarchy() ? window : nullptr;
}

bool WindowView::Settled(const std::string& name) {
    const WindowBase* window = Open(name);
    // A window without a show clip counts as settled as soon as it is shown.
    return window != nullptr && (!window->animation || !window->animation->isPlaying());
}

engine::GameObject* WindowView::Part(const std::string& name, const std::string& path) {
    const WindowBase* window = Open(name);
    return window != nullptr ? window->gameObject().FindChild(path) : nullptr;
}

std::vector<std::string> WindowView::OpenNames() {
    std::vector<std::string> names;
    for (const auto& [name, window] : UIControl::windowsList) {
        // A registry entry can be empty, so it is tested before use.
        if (window && window->gameObject().activeInHierarchy())
            names.push_back(name);
    }
    return names;
}

std::vector<engine::GameObject*> WindowView::ShownNamed(engine::GameObject& root,
                                                        const std::string& name) {
    std::vector<engine::GameObject*> found;
    // Nothing below an inactive object can be active in the hierarchy, so the whole branch is cut
    // here.
    if (!root.activeInHierarchy())
        return found;
    // Adding the parent before going down to its children is what gives hierarchy order.
    if (root.name() == name)
        found.push_back(&root);
    for (const auto& child : root.children()) {
        const std::vector<engine::GameObject*> below = ShownNamed(*child, name);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}
