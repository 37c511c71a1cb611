#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/input/IPointerHandler.h"
#include "game/floor/AdornControlBase.h"

// A facility with a lit and an unlit look (the lamp), switched by tapping it. It is on after
// every load. Its skeleton plays animationIdle + level + "_liang" or "_an"; the tap collider is
// the object's own box collider and the obstacle is the child "A*Collider". Set adornType to
// `status` so that the base does not play an idle of its own.
class AdornSwitchControl : public AdornControlBase, public engine::IPointerHandler {
  public:
    static constexpr float kPressScale = 1.1f;
    static constexpr float kPressSeconds = 0.1f;

    std::string animationIdleOn = "_liang";
    std::string animationIdleOff = "_an";
    engine::Vec3 scale{1, 1, 1};  // resting scale, taken at start
    bool isOpen = true;
    engine::Ref<engine::BoxCollider2D> tapCollider;

    void SetAnimation();
    void SetStatus(int groupId) override;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;

    void Awake() override;
    void Start() override;

  private:
    void PlayLoop(const std::string& name);
};
