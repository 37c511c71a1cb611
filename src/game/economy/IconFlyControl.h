#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"
#include "game/audio/SoundName.h"
#include "game/framework/FlyResType.h"

namespace engine {
class CanvasGroup;
}

// One HUD icon flying to its counter. On arrival it plays its sound, lets the HUD counter catch
// up with the wallet and removes itself.
//
//   icon->SetData(FlyResType::silver, targetInParent);
//   icon->FlyTo(0.7f, engine::Ease::OutQuad);
class IconFlyControl : public engine::Component {
  public:
    FlyResType type = FlyResType::silver;
    engine::Vec3 targetPos;  // where to fly, in the parent's space
    SoundName sName = SoundName::ui_click;
    // The pictures of a reward burst's icon; SetData shows the acorn or the prestige one.
    engine::Ref<engine::GameObject> i_silver;
    engine::Ref<engine::GameObject> i_prestige;
    engine::Ref<engine::GameObject> i_gold;
    engine::Ref<engine::GameObject> i_energy;
    engine::Ref<engine::GameObject> i_exp;
    engine::Ref<engine::CanvasGroup> cGroup;  // found on the icon when it is made

    static constexpr float kBurstFadeDelay = 0.55f;
    static constexpr float kBurstFadeSeconds = 0.1f;
    static constexpr float kBurstFadeAlpha = 0.3f;
    static constexpr float kBurstFlySeconds = 0.6f;

    // The kind and the target; every kind but gold arrives with "ui_gold_add".
    void SetData(FlyResType kind, engine::Vec3 endPos);
    // Moves to the target over `seconds`.
    void FlyTo(float seconds, engine::Ease ease);
    // Arrival: sound, counter refresh, removal.
    void Arrive();
    // A reward burst's flight: to the target in 0.6 s, slow start and fast end, fading to 0.3
    // from 0.55 s on; on arrival the sound and removal (the burst refreshes the counter).
    void startMove();

    void Awake() override;
};
