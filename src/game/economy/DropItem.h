#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/input/IPointerHandler.h"
#include "engine/routine/Routine.h"

namespace engine {
class SpriteRenderer;
}

// A drop thrown on the floor (acorn coin, prestige): it hops out of its spawn point and bounces
// three times to rest on a floor line near the spawn height; a tap collects it. The object has
// a BoxCollider2D for the pointer and its picture in a child sprite renderer.
class DropItem : public engine::Component, public engine::IPointerHandler {
  public:
    static constexpr float kGravity = 9.8f;
    static constexpr int kBounces = 3;
    static constexpr int kFlyingOrder = 10;  // sorting order while in the air
    static constexpr float kPressScale = 1.1f;
    static constexpr float kPressSeconds = 0.1f;

    int64_t Price = 0;
    bool isCollected = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Vec3 scale{1, 1, 1};     // resting scale
    float planePos = 0;              // world height of the floor line it lands on
    float powerMax = 4;              // upward speed at the start of the jump, units per second
    bool raisesWhileJumping = true;  // drawn over the floor while in the air

    // Still hopping (its jump routine has not ended).
    bool IsJumping() const { return jumping_; }
    // The sorting order it lies at once landed: its picture's own (the template's) order.
    int restingOrder() const { return restingOrder_; }

    void OnPointerDown() override;
    void OnPointerUp() override;

    void Awake() override;

  protected:
    // Places the drop and starts its jump.
    void Place(engine::Vec3 spawnPosition, engine::Vec2 jumpDirection);
    // The tap: pays the drop (its group, for coins).
    virtual void Collect() = 0;
    // After the tap has collected it.
    virtual void AfterCollect() {}

  private:
    engine::Routine JumpLogic(engine::Vec2 jumpDirection);
    bool jumping_ = false;
    int restingOrder_ = 0;
};
