/*
 * Finds parts by path and wires scroll views and tabs for windows and list entries. The path
 * lookups end in Child, which throws with the full path from PathOf, so callers get references and
 * need no null tests.
 */
#include "game/ui/UiParts.h"

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

engine::GameObject& UiParts::Child(const engine::GameObject& root, std::string_view path) {
    engine::GameObject* child = root.FindChild(path);
    if (child == nullptr)
        throw std::runtime_error(PathOf(root) + ": no part '" + std::string(path) + "'");
    return *child;
}

void UiParts::BindScroll(const engine::GameObject& root, std::string_view viewPath) {
    const std::string view(viewPath);
    auto& scroll = Get<engine::ScrollRect>(root, view);
    scroll.viewport = &Get<engine::RectTransform>(root, view + "/Viewport");
    scroll.content = &Get<engine::RectTransform>(root, view + "/Viewport/Content");
}

engine::Toggle& UiParts::BindTab(const engine::GameObject& root, std::string_view path,
                                 engine::ToggleGroup& group) {
    auto& toggle = Get<engine::Toggle>(root, path);
    toggle.graphic = &Get<engine::Graphic>(root, std::string(path) + "/i_on");
    // Shows the picture for the value it has now.
    const bool on = toggle.isOn();
    // Flipping the value and back makes the second call a real change, so the picture assigned
    // above follows it. This comes before SetGroup, so the toggle joins with its value settled.
    toggle.SetIsOnWithoutNotify(!on);
    toggle.SetIsOnWithoutNotify(on);
    toggle.SetGroup(&group);
    return toggle;
}

engine::Vec3 UiParts::CanvasPoint(const engine::Component& element) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    // An element without a RectTransform gives the origin.
    if (rect == nullptr)
        return {};
    const engine::Vec2 at = rect->canvasPosition();
    return {at.x, at.y, 0};
}

std::string UiParts::PathOf(const engine::GameObject& object) {
    // Grows from the object upwards: i_back, then p_task/i_back, until no parent is left.
    std::string path = object.name();
    for (const engine::GameObject* up = object.parent(); up != nullptr; up = up->parent())
        path = up->name() + "/" + path;
    return path;
}
