#pragma once

#include "engine/skeletal/SkeletonComponent.h"

namespace engine {

// A skeletal figure standing in the world. Skeleton pixels become world units at 100 px per
// unit; the figure's origin is its feet. Facing is the object's x scale (negative: left).
class SkeletonAnimation : public SkeletonComponent {
  public:
    static constexpr float kPixelsPerUnit = 100;

    int sortingOrder = 0;
    int maskInteraction = 0;  // 0 none, 1 visible inside a mask, 2 outside

  protected:
    const char* KindName() const override { return "SkeletonAnimation"; }
    float PixelsPerUnit() const override { return kPixelsPerUnit; }
    float FrameSeconds() const override;
};

}  // namespace engine
