#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "game/floor/AdornControlBase.h"
#include "game/save/IllnessBean.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class AdornZTControl;

// A drug production machine. It makes one medicine at a time: plays its working animation,
// shows the medicine glass under a cover that shrinks as the work advances, then hands the
// medicine to the ordering desk and sends a copy of the glass flying to the scene's fly point.
// Orders come from GameManager::LogicWorkingDrug.
class WorkbenchControl : public AdornControlBase {
  public:
    static constexpr float kFlySeconds = 0.8f;
    static constexpr float kFlyFadeDelay = 0.6f;
    static constexpr float kFlyFadeSeconds = 0.2f;

    engine::Ref<engine::GameObject> drugGlass;
    engine::Ref<engine::SpriteRenderer> sprite_glass;
    engine::Ref<engine::SpriteRenderer> sprite_glassShadow;  // sliced: its size is the cover
    engine::Ref<engine::SpriteRenderer> sprite_fly;
    bool isWorking = false;
    float workingTime = 0;  // seconds left
    engine::Vec2 iconOringinSize;
    engine::Ref<AdornZTControl> adornZT;
    engine::Ref<engine::GameObject> fly_glass;

    void MakingMedicine(const IllnessBean& illnessBean, engine::Ref<AdornZTControl> desk,
                        float makeTime);
    bool IsWorking() const { return isWorking; }
    void ResetFlyFade();
    void SetStatus(int groupId) override;

    void Start() override;

  private:
    engine::Routine Working(IllnessBean illnessBean, float makeTime);
    void SetCoverHeight(float fraction);
    void FlyGlass();
    std::string LevelAnimation(const std::string& prefix) const;

    engine::Vec3 coverHome_;  // the cover's local position at full height
};
