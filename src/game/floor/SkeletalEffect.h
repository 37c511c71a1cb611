#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
}

// A one-shot or looping skeletal effect on the floor (the litter-cleaning puff).
class SkeletalEffect : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> effectAnimation;  // found on the object if unset
    std::string effectName = "animation";

    // Plays the effect once, then removes its object.
    void PlayOnceThenDelete();
    void Loop();
    void StopAndHide();

    void Awake() override;
};
