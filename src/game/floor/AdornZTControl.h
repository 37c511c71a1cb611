#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/floor/AdornControlBase.h"
#include "game/save/IllnessBean.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

// A consultation desk: a facility with a doctor, a folding screen (spriteRenderers 0 open,
// 1 closed) and a spot where the patient stands. Reserved by the desk routine (tableState),
// occupied when the patient arrives; when the medicine comes from the machine the desk shows
// it with the illness icon for the illness's UseTime and then tells the patient to pay.
class AdornZTControl : public AdornControlBase {
  public:
    static constexpr float kFadeSeconds = 0.15f;
    static constexpr int kFirstDeliveryGuideStep = 30;

    engine::Ref<engine::GameObject> idlePos;
    bool tableState = false;
    engine::Ref<engine::SpriteRenderer> glass;
    engine::Ref<engine::SkeletonAnimation> figure_yisheng;
    engine::Ref<engine::SpriteRenderer> drugIcon;
    engine::Ref<GuestControl> guestControl;

    void OnEnter(GuestControl* guest) override;
    void OnLeave() override;
    // The seated patient's medicine is ready.
    void MakingDoneDrug(const IllnessBean& illnessBean);
    void SetPingfengState(bool isOpen);
    void SetStatus(int groupId) override;

    void Start() override;

  private:
    engine::Routine Deliver(IllnessBean illnessBean);
    void PlayDoctor(const char* name);
};
