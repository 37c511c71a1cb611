#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix2D.h"
#include "engine/core/Vec2.h"
#include "engine/skeletal/AnimationState.h"
#include "engine/skeletal/Skeleton.h"
#include "engine/skeletal/SkeletonDrawItem.h"

namespace engine {

class DrawList;

// What the world and the UI figure components share: one skeleton pose and its animation
// state, and the way its images reach the draw list.
class SkeletonPlayer {
  public:
    // Replaces the figure; throws SkeletonError for a missing skin or animation.
    void Load(std::shared_ptr<const SkeletonData> data, const std::string& skin,
              const std::string& animation, bool loop, float timeScale);
    void Unload();
    bool loaded() const { return skeleton_ != nullptr; }

    Skeleton& skeleton() { return *skeleton_; }
    AnimationState& state() { return *state_; }

    void Update(float deltaSeconds);
    // Poses the figure and appends its images; `toSpace` maps figure pixels to the space the
    // caller wants (world units, UI units).
    void CollectDrawItems(const Matrix2D& toSpace, Color tint, std::vector<SkeletonDrawItem>& out);
    // Appends the images as quads in screen pixels through `toScreen`.
    static void AppendTo(DrawList& list, const std::vector<SkeletonDrawItem>& items,
                         const std::function<Vec2(Vec2)>& toScreen);
    // CollectDrawItems then AppendTo, without the list of items in between (every frame).
    void AppendPosed(DrawList& list, const Matrix2D& toSpace, Color tint,
                     const std::function<Vec2(Vec2)>& toScreen);

  private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

}  // namespace engine
