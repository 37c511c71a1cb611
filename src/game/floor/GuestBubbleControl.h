#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/input/IPointerHandler.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class GuestControl;

// The diagnosis bubble over a seated patient (a child object of the patient). It shows the
// illness icon; a tap on it, or the automatic service of a working triage nurse (staff group
// 200) checked once a second, hides it and orders the medicine.
class GuestBubbleControl : public engine::Component, public engine::IPointerHandler {
  public:
    static constexpr int kServiceStaffGroup = 200;
    static constexpr float kServiceCheckSeconds = 1;
    static constexpr float kPressScale = 1.1f;
    static constexpr float kPressSeconds = 0.1f;

    engine::Ref<GuestControl> guest;
    engine::Ref<engine::SpriteRenderer> sp_icon;
    engine::Ref<engine::GameObject> sp_anger;
    int iconId = 0;
    engine::Vec3 scale{1, 1, 1};

    void Show(int iconId);
    bool IsShown() const;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;

    void Awake() override;

  private:
    void Hide();
    void Order();
    engine::Routine AutoService();

    bool showing_ = false;
};
