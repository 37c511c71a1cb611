#pragma once

#include <functional>
#include <optional>

#include "engine/core/Vec2.h"
#include "game/debug/TapTarget.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

class BotRandom;

// What the bot can see: where on the screen a floor object or a UI element can be tapped.
// A spot is only given when a tap there would reach the thing, the way the input pipeline
// decides it: inside the game area, for the floor not under any HUD element and on the topmost
// collider, for the UI on the topmost raycast target (the element or one of its children) of
// an element that is shown and interactable. Screen pixels, origin bottom-left.
class ScreenProbe {
  public:
    static constexpr int kTries = 6;

    // A spot on the collider where the topmost collider is the collider itself or one that
    // `alsoFine` accepts (a coin lying on another coin is as good); `hit` is that topmost one.
    struct WorldTap {
        engine::Vec2 screen;
        engine::BoxCollider2D* hit = nullptr;  // this frame only
    };
    static std::optional<WorldTap> WorldSpot(
        const engine::BoxCollider2D& collider, BotRandom& random,
        const std::function<bool(const engine::BoxCollider2D&)>& alsoFine = {});
    static std::optional<engine::Vec2> UiSpot(engine::GameObject& element, BotRandom& random);
    // A tap of that kind on a UI element (none for a null element or one without a spot).
    static std::optional<TapTarget> UiTap(engine::GameObject* element, const char* kind,
                                          BotRandom& random);
    // Where a world point shows on the screen (whether inside the game area or not).
    static std::optional<engine::Vec2> WorldToScreen(engine::Vec2 world);
    static bool OnScreen(engine::Vec2 screen);
    static bool Shown(const engine::GameObject* object);
    static bool IsUnder(const engine::GameObject* object, const engine::GameObject& ancestor);
};
