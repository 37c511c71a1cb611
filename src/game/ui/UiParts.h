#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"

namespace engine {
class Component;
class Toggle;
class ToggleGroup;
}  // namespace engine

// Parts of a window or list entry, found by their path under it. Windows and entries find
// their parts themselves, so their templates carry no object references and can be placed
// anywhere. A missing part is an error of the template: std::runtime_error names the object
// and the path.
//
//   t_name = &UiParts::Get<engine::Text>(gameObject(), "i_back/t_name");
//   UiParts::BindScroll(gameObject(), "i_back/view_daily/view_menzhen");
class UiParts {
  public:
    // What the player lacks for a purchase, before the tap: blush on dark boxes (berry is too
    // dark to read there), berry dark on the light panels (the colour of the shortfall line).
    static constexpr engine::Color kLackOnDark{0xF4 / 255.0f, 0xA6 / 255.0f, 0xA0 / 255.0f, 1};
    static constexpr engine::Color kLackOnLight{0xB8 / 255.0f, 0x40 / 255.0f, 0x3C / 255.0f, 1};

    static engine::GameObject& Child(const engine::GameObject& root, std::string_view path);
    template <class T>
    static T& Get(const engine::GameObject& root, std::string_view path) {
        return On<T>(Child(root, path));
    }
    template <class T>
    static T& On(const engine::GameObject& object) {
        T* component = object.GetComponent<T>();
        if (component == nullptr)
            throw std::runtime_error(PathOf(object) + ": lacks the component this part needs");
        return *component;
    }
    // The scroll view at viewPath moves its "Viewport/Content" inside "Viewport".
    static void BindScroll(const engine::GameObject& root, std::string_view viewPath);
    // A tab: joins the group and shows its "i_on" picture while it is on.
    static engine::Toggle& BindTab(const engine::GameObject& root, std::string_view path,
                                   engine::ToggleGroup& group);
    // Shows or hides a part; a missing one is left alone.
    static void SetShown(engine::GameObject* object, bool shown) {
        if (object != nullptr)
            object->SetActive(shown);
    }
    static void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
        if (button)
            button->gameObject().SetActive(shown);
    }
    // A button that calls `click` on the window while it lives.
    template <class T>
    static void OnClick(engine::Button& button, engine::Ref<T> self, void (T::*click)()) {
        button.onClick.AddListener([self, click] {
            if (self)
                (self.get()->*click)();
        });
    }
    // The element's pivot as a point of the HUD canvas, where reward bursts start.
    static engine::Vec3 CanvasPoint(const engine::Component& element);
    // "HUD/group_panel/p_task/i_back", for messages.
    static std::string PathOf(const engine::GameObject& object);
};
