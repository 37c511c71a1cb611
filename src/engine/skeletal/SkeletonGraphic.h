#pragma once

#include "engine/skeletal/SkeletonComponent.h"

namespace engine {

// The same player for figures inside the UI: skeleton pixels are UI units of the 1080 x 1920
// reference canvas, placed at the object's position.
class SkeletonGraphic : public SkeletonComponent {
  public:
    static constexpr float kPixelsPerUnit = 1;

    bool unscaledTime = false;  // play on the device clock, not the game's time scale

  protected:
    const char* KindName() const override { return "SkeletonGraphic"; }
    float PixelsPerUnit() const override { return kPixelsPerUnit; }
    float FrameSeconds() const override;
};

}  // namespace engine
