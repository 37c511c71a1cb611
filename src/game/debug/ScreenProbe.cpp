/*
 * Finds a place to tap by trial. For a floor collider or a UI element it takes up to kTries points
 * inside the bounds, drops those off the screen, and asks the physics or the UI raycast what lies
 * on top there. The first point that passes is returned, and none means that no try got through.
 * The random numbers come from the caller's generator, and how many are drawn depends on how many
 * tries failed.
 */
#include "game/debug/ScreenProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Screen.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"
#include "game/debug/BotRandom.h"

namespace {

// The first try is the middle; later ones anywhere in the middle 60 % of the box, as a finger
// lands near but not on the centre.
engine::Vec2 Spot(const engine::Rect& box, int attempt, BotRandom& random) {
    if (attempt == 0)
        return box.Center();
    // A box 100 wide at x 50 gives points from 70 to 130. The two draws are separate statements,
    // so their order is fixed and a seed gives the same spots each time. The first try draws
    // nothing.
    const float fx = static_cast<float>(random.Range(0.2, 0.8));
    const float fy = static_cast<float>(random.Range(0.2, 0.8));
    return {box.x + box.width * fx, box.y + box.height * fy};
}

}  // namespace

bool ScreenProbe::Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

bool ScreenProbe::IsUnder(const engine::GameObject* object, const engine::GameObject& ancestor) {
    // Starts at the object itself, so an element counts as being under itself; a null object is
    // under nothing.
    for (const engine::GameObject* o = object; o != nullptr; o = o->parent()) {
        if (o == &ancestor)
            return true;
    }
    return false;
}

// On a screen 1080 wide, x may run from 1 to 1079, both included.
bool ScreenProbe::OnScreen(engine::Vec2 screen) {
    // A pixel's width in from the edges, so rounding never puts the finger outside.
    return screen.x >= 1 && screen.y >= 1 && screen.x <= engine::Screen::width() - 1 &&
           screen.y <= engine::Screen::height() - 1;
}

std::optional<engine::Vec2> ScreenProbe::WorldToScreen(engine::Vec2 world) {
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera there is no answer, which WorldSpot counts as a failed try.
    if (camera == nullptr)
        return std::nullopt;
    const engine::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
    return engine::Vec2{s.x, s.y};
}

std::optional<ScreenProbe::WorldTap> ScreenProbe::WorldSpot(
    const engine::BoxCollider2D& collider, BotRandom& random,
    const std::function<bool(const engine::BoxCollider2D&)>& alsoFine) {
    if (!Shown(&collider.gameObject()) || !collider.enabled())
        return std::nullopt;
    // These bounds are in world units, so each point needs converting before the screen and HUD
    // tests, while the physics test takes it as it is.
    const engine::Rect box = collider.WorldBounds();
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const engine::Vec2 world = Spot(box, attempt, random);
        const auto screen = WorldToScreen(world);
        if (!screen || !OnScreen(*screen))
            continue;
        engine::BoxCollider2D* hit = engine::Physics2D::OverlapPoint(world);
        // Empty space fails, and so does another collider on top unless the caller accepts it.
        // `alsoFine` is tested before the call because calling an empty std::function throws.
        if (hit == nullptr || (hit != &collider && !(alsoFine && alsoFine(*hit))))
            continue;
        // Last, as it is the dearest test: the HUD would take the tap.
        if (engine::UiRaycaster::Raycast(*screen))
            continue;
        // The collider that was hit is handed back, as it can be another one than the caller asked
        // about.
        return WorldTap{*screen, hit};
    }
    return std::nullopt;
}

std::optional<engine::Vec2> ScreenProbe::UiSpot(engine::GameObject& element, BotRandom& random) {
    if (!Shown(&element))
        return std::nullopt;
    // An element without a Selectable passes; only one that has it and is not interactable is
    // refused.
    if (const auto* selectable = element.GetComponent<engine::Selectable>();
        selectable != nullptr && !selectable->IsInteractable())
        return std::nullopt;
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (rect == nullptr)
        return std::nullopt;
    // Already in screen pixels, unlike the collider's bounds, so no camera is needed.
    const engine::Rect box = rect->screenBounds();
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const engine::Vec2 screen = Spot(box, attempt, random);
        if (!OnScreen(screen))
            continue;
        const engine::RaycastResult hit = engine::UiRaycaster::Raycast(screen);
        // A hit on a child, such as a label on a button, counts as the element; a window lying
        // over it does not.
        if (hit && IsUnder(hit.gameObject, element))
            return screen;
    }
    return std::nullopt;
}

std::optional<TapTarget> ScreenProbe::UiTap(engine::GameObject* element, const char* kind,
                                            BotRandom& random) {
    if (element == nullptr)
        return std::nullopt;
    const auto spot = UiSpot(*element, random);
    if (!spot)
        return std::nullopt;
    return TapTarget::Tap(kind, *spot);
}
