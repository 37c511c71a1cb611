#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// Stretches the object's sprite mask (or sprite renderer) so that its picture covers the game
// camera's view exactly.
class SetSpriteMaskUnit : public engine::Component {
  public:
    bool isMask = true;
    engine::Ref<engine::Camera> mCamera;

    void MatchingAnimatorToCamera();

    void Start() override;
};
