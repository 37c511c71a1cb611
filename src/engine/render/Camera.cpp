/*
 * Keeps a shared list of enabled cameras and converts between screen pixels and world units.
 * Enabling adds a camera and disabling removes it; the main camera is searched for in that list on
 * each call. Both conversions share one scale.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {
std::vector<Ref<Camera>>& Cameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
}  // namespace

REGISTER_COMPONENT(Camera) {
    type.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}

void Camera::OnEnable() {
    Cameras().emplace_back(this);
}

void Camera::OnDisable() {
    // Entries whose reference has become null go too, so they do not pile up.
    std::erase_if(Cameras(), [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

Camera* Camera::main() {
    Camera* any = nullptr;
    for (const auto& ref : Cameras()) {
        Camera* c = ref.get();
        if (c == nullptr || !c->isActiveAndEnabled())
            continue;
        if (c->name() == "MainCamera" || c->name() == "GameCamera")
            return c;
        // The first active camera is only a fallback: the loop goes on because a named one may
        // follow.
        if (any == nullptr)
            any = c;
    }
    return any;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
}

float Camera::UnitsPerPixel() const {
    // Size 9.6 on a 1920 pixel high screen gives 19.2 / 1920 = 0.01; the height test prevents
    // division by zero.
    return Screen::height() > 0 ? 2.0f * orthographicSize / Screen::height() : 0.01f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float upp = UnitsPerPixel();
    const Vec3 centre = transform().position();
    return {centre.x + (screen.x - Screen::width() / 2.0f) * upp,
            centre.y + (screen.y - Screen::height() / 2.0f) * upp, screen.z};
}

// Inverts ScreenToWorldPoint with the same scale and centre; z passes through unchanged.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const float upp = UnitsPerPixel();
    const Vec3 centre = transform().position();
    return {(world.x - centre.x) / upp + Screen::width() / 2.0f,
            (world.y - centre.y) / upp + Screen::height() / 2.0f, world.z};
}

}  // namespace engine
