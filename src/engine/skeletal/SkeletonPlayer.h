#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix2D.h"
#include "engine/core/Vec2.h"
#include "engine/render/DrawList.h"
#include "engine/skeletal/AnimationState.h"
#include "engine/skeletal/Skeleton.h"
#include "engine/skeletal/SkeletonDrawItem.h"

namespace engine {

// What the world and the UI figure components share: one skeleton pose and its animation
// state, and the way its images reach the draw list.
class SkeletonPlayer {
  public:
    // Replaces the figure; throws SkeletonError for a missing skin or animation.
    void Load(std::shared_ptr<const SkeletonData> data, const std::string& skin,
              const std::string& animation, bool loop, float timeScale);
    void Unload();
    bool loaded() const { return skeleton_ != nullptr; }

    // Whoever asks for these may change the pose: the next drawing poses the figure afresh.
    Skeleton& skeleton() {
        posedValid_ = false;
        return *skeleton_;
    }
    AnimationState& state() {
        posedValid_ = false;
        return *state_;
    }
    const AnimationState& state() const { return *state_; }

    void Update(float deltaSeconds) {
        if (state_)
            state_->Update(deltaSeconds);
    }
    // Poses the figure and appends its images; `toSpace` maps figure pixels to the space the
    // caller wants (world units, UI units).
    void CollectDrawItems(const Matrix2D& toSpace, Color tint, std::vector<SkeletonDrawItem>& out);
    // Poses the figure and appends its images as quads in screen pixels through `toScreen`
    // (every frame; a template so the four corners of each image project without a call).
    // A figure that held still, where it stood, keeps its images from the frame before.
    template <class Project>
    void AppendPosed(DrawList& list, const Matrix2D& toSpace, Color tint, const Project& toScreen) {
        if (!skeleton_)
            return;
        Repose(toSpace, tint);
        static constexpr Vec2 kUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const PosedImage& image : posed_) {
            DrawVertex quad[4];
            for (int i = 0; i < 4; ++i)
                quad[i] = {toScreen(image.corners[i]), kUvs[i], image.color};
            list.AddQuad(image.texture, quad);
        }
    }

  private:
    // One image in the caller's space: corners top-left, top-right, bottom-right, bottom-left.
    struct PosedImage {
        TextureKey texture;
        Vec2 corners[4];
        Color color;
    };

    static Color Tinted(Color c, Color tint) {
        return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
    // Poses the figure and makes posed_ again, unless the animation time stood still and
    // `toSpace` and `tint` are what posed_ was made from.
    void Repose(const Matrix2D& toSpace, Color tint);

    std::vector<PosedImage> posed_;
    bool posedValid_ = false;  // posed_ and the skeleton are from posedVersion_
    uint64_t posedVersion_ = 0;
    Matrix2D posedToSpace_;
    Color posedTint_;

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

}  // namespace engine
