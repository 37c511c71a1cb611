#pragma once

#include <functional>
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

    Skeleton& skeleton() { return *skeleton_; }
    AnimationState& state() { return *state_; }

    void Update(float deltaSeconds);
    // Poses the figure and appends its images; `toSpace` maps figure pixels to the space the
    // caller wants (world units, UI units).
    void CollectDrawItems(const Matrix2D& toSpace, Color tint, std::vector<SkeletonDrawItem>& out);
    // Appends the images as quads in screen pixels through `toScreen`.
    static void AppendTo(DrawList& list, const std::vector<SkeletonDrawItem>& items,
                         const std::function<Vec2(Vec2)>& toScreen);
    // CollectDrawItems then AppendTo, without the list of items in between (every frame;
    // `toScreen` is a template so the four corners of each image project without a call).
    template <class Project>
    void AppendPosed(DrawList& list, const Matrix2D& toSpace, Color tint, const Project& toScreen) {
        if (!skeleton_)
            return;
        state_->Apply(*skeleton_);
        skeleton_->ForEachDrawItem([&](const AttachmentData& att, const Matrix2D& m, Color c) {
            AddImage(list, att.image, toSpace * m, att.width, att.height, Tinted(c, tint),
                     toScreen);
        });
    }

  private:
    static Color Tinted(Color c, Color tint) {
        return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
    template <class Project>
    static void AddImage(DrawList& list, const std::string& image, const Matrix2D& matrix,
                         float width, float height, Color color, const Project& toScreen) {
        const float hw = width / 2;
        const float hh = height / 2;
        // Image corners top-left, top-right, bottom-right, bottom-left (image y is up).
        const Vec2 corners[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        DrawVertex quad[4];
        for (int i = 0; i < 4; ++i)
            quad[i] = {toScreen(matrix.Apply(corners[i])), uvs[i], color};
        list.AddQuad(image, quad);
    }

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

}  // namespace engine
