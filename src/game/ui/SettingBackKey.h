#pragma once

#include "engine/core/Component.h"

// Lets the back key close the settings scene: when the scene starts, its object goes on the
// back-key window stack with a close that removes the scene again.
class SettingBackKey : public engine::Component {
  public:
    void Start() override;
};
