#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

// The two animated effects of the hospital scene: the publicity effect shown while a long
// publicity run lasts, and the upgrade puff over a facility whose look changed.
//
//   SfxManager::Instance->ShowXuanChuan(true);     // "chuxian", then "xuanchuan" looped
//   SfxManager::Instance->ShowXuanChuan(false);    // "xiaoshi", then hidden
//   SfxManager::Instance->ShowUpgradeAdorn(facility);  // a facility's look changed
class SfxManager : public engine::Component {
  public:
    static constexpr float kUpgradeDelay = 0.3f;

    static inline engine::Ref<SfxManager> Instance;

    engine::Ref<engine::SkeletonAnimation> skel_xuanchuan;
    engine::Ref<engine::SkeletonAnimation> skel_upgradeAdorn;

    void ShowXuanChuan(bool isShow);
    // After 0.3 s plays the upgrade effect once at the facility's position.
    void ShowUpgradeAdorn(engine::GameObject& adorn);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine UpgradeAt(engine::Ref<engine::GameObject> adorn);
};
