/*
 * Holds a skeleton and its animation state as a pair and turns them into images placed in a
 * caller's space. Load builds and poses both, after which drawing takes one of two paths:
 * CollectDrawItems applies the state and appends items on each call, while Repose caches finished
 * corners and redoes only what changed.
 */
#include "engine/skeletal/SkeletonPlayer.h"

#include <cstring>

#include "engine/render/DrawList.h"

namespace engine {

void SkeletonPlayer::Load(std::shared_ptr<const SkeletonData> data, const std::string& skin,
                          const std::string& animation, bool loop, float timeScale) {
    // Both objects are built, set up and posed as locals, so a throw for an unknown skin or
    // animation leaves the previous figure in place.
    auto skeleton = std::make_unique<Skeleton>(data);
    auto state = std::make_unique<AnimationState>(data);
    if (!skin.empty())
        skeleton->SetSkin(skin);
    state->SetTimeScale(timeScale);
    if (!animation.empty())
        state->SetAnimation(0, animation, loop);
    state->Apply(*skeleton);
    skeleton_ = std::move(skeleton);
    state_ = std::move(state);
    posedValid_ = false;
}

void SkeletonPlayer::Unload() {
    skeleton_.reset();
    state_.reset();
    posedValid_ = false;
}

void SkeletonPlayer::CollectDrawItems(const Matrix2D& toSpace, Color tint,
                                      std::vector<SkeletonDrawItem>& out) {
    if (!skeleton_)
        return;
    state_->Apply(*skeleton_);
    // `out` may already hold other figures' items; only those from this index on are transformed
    // and tinted.
    const size_t first = out.size();
    skeleton_->CollectDrawItems(out);
    for (size_t i = first; i < out.size(); ++i) {
        SkeletonDrawItem& item = out[i];
        item.matrix = toSpace * item.matrix;
        item.color = Tinted(item.color, tint);
    }
}

// Needs a loaded figure, since both pointers are used unchecked. With an unchanged version but a
// new `toSpace` or `tint`, the pose is kept and only the images are rebuilt.
void SkeletonPlayer::Repose(const Matrix2D& toSpace, Color tint) {
    const uint64_t version = state_->poseVersion();
    if (posedValid_ && version == posedVersion_) {
        if (std::memcmp(&toSpace, &posedToSpace_, sizeof(Matrix2D)) == 0 &&
            std::memcmp(&tint, &posedTint_, sizeof(Color)) == 0)
            return;  // held still where it stood
    } else {
        state_->Apply(*skeleton_);
    }
    posed_.clear();
    skeleton_->ForEachDrawItem(
        [&](const AttachmentData& att, TextureKey texture, const Matrix2D& m, Color c) {
            const Matrix2D k = toSpace * m;
            // The corners (±w/2, ±h/2) through k, sharing the products: the same sums as
            // k.Apply of each corner, bit for bit. Image y is up.
            const float ax = k.a * (att.width / 2), bx = k.b * (att.width / 2);
            const float cy = k.c * (att.height / 2), dy = k.d * (att.height / 2);
            PosedImage& image = posed_.emplace_back();
            image.texture = texture;
            // For a 10 by 4 image with k only moving by (100, 50), ax is 5 and dy is 2, giving
            // (95, 52), (105, 52), (105, 48) and (95, 48).
            image.corners[0] = {-ax + cy + k.tx, -bx + dy + k.ty};
            image.corners[1] = {ax + cy + k.tx, bx + dy + k.ty};
            image.corners[2] = {ax + -cy + k.tx, bx + -dy + k.ty};
            image.corners[3] = {-ax + -cy + k.tx, -bx + -dy + k.ty};
            image.color = Tinted(c, tint);
        });
    posedValid_ = true;
    posedVersion_ = version;
    posedToSpace_ = toSpace;
    posedTint_ = tint;
}

}  // namespace engine
