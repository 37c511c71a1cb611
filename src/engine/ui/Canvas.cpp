/*
 * Converts between screen pixels and canvas units and ties a canvas to the UiSystem. Awake
 * supplies a missing RectTransform, OnEnable registers the canvas and OnDisable unregisters it.
 * Scaling follows the height alone; the width in canvas units is whatever the screen then offers.
 */
#include "engine/ui/Canvas.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

REGISTER_COMPONENT(Canvas) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

// Sizes below a canvas are kept until something they follow changes: a canvas coming or going
// is one of those (the loaded reference resolution too, by Awake).
Canvas::Canvas() {
    RectTransform::ShapeChanged();
}

// The fallback of 1 keeps size() and ScreenToCanvas from dividing by zero. A 540 x 960 screen with
// a reference height of 1920 gives 0.5, so size() is 1080 x 1920.
float Canvas::scaleFactor() const {
    if (Screen::height() <= 0 || referenceResolution.y <= 0)
        return 1;
    return static_cast<float>(Screen::height()) / referenceResolution.y;
}

Vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    return screen / scaleFactor();
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    return canvas * scaleFactor();
}

// Starts at the parent, so the canvas does not find itself.
bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
        if (o->GetComponent<Canvas>() != nullptr)
            return false;
    }
    return true;
}

// laidOutSize_ starts at -1, -1, so a canvas that has had no pass does not count as current.
bool Canvas::layoutCurrent() const {
    // The stamp first: while it holds, the watched components are still there.
    return gameObject().layoutStamp() <= laidOutAt_ && size() == laidOutSize_ &&
           !UiLayout::Changed(layoutFields_);
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    UiSystem* ui = UiSystem::Find();
    return ui != nullptr ? ui->canvases() : std::vector<Canvas*>{};
}

void Canvas::ForceUpdateCanvases() {
    if (UiSystem* ui = UiSystem::Find())
        ui->Layout();
}

void Canvas::Awake() {
    RectTransform::ShapeChanged();
    if (GetComponent<RectTransform>() == nullptr)
        gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    RectTransform::ShapeChanged();
    UiSystem::Current().Register(*this);
}

void Canvas::OnDisable() {
    RectTransform::ShapeChanged();
    // Find can give null, and then there is nothing to unregister from.
    if (UiSystem* ui = UiSystem::Find())
        ui->Unregister(*this);
}

void Canvas::OnDestroy() {
    RectTransform::ShapeChanged();
}

}  // namespace engine
