#include "engine/skeletal/SkeletonPlayer.h"

#include "engine/render/DrawList.h"

namespace engine {

void SkeletonPlayer::Load(std::shared_ptr<const SkeletonData> data, const std::string& skin,
                          const std::string& animation, bool loop, float timeScale) {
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
}

void SkeletonPlayer::Unload() {
    skeleton_.reset();
    state_.reset();
}

void SkeletonPlayer::Update(float deltaSeconds) {
    if (state_)
        state_->Update(deltaSeconds);
}

void SkeletonPlayer::CollectDrawItems(const Matrix2D& toSpace, Color tint,
                                      std::vector<SkeletonDrawItem>& out) {
    if (!skeleton_)
        return;
    state_->Apply(*skeleton_);
    const size_t first = out.size();
    skeleton_->CollectDrawItems(out);
    for (size_t i = first; i < out.size(); ++i) {
        SkeletonDrawItem& item = out[i];
        item.matrix = toSpace * item.matrix;
        item.color = Tinted(item.color, tint);
    }
}

void SkeletonPlayer::AppendTo(DrawList& list, const std::vector<SkeletonDrawItem>& items,
                              const std::function<Vec2(Vec2)>& toScreen) {
    for (const SkeletonDrawItem& item : items)
        AddImage(list, item.image, item.matrix, item.width, item.height, item.color, toScreen);
}

}  // namespace engine
