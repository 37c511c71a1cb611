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

namespace {

Color Tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

void AddImage(DrawList& list, const std::string& image, const Matrix2D& matrix, float width,
              float height, Color color, const std::function<Vec2(Vec2)>& toScreen) {
    const float hw = width / 2;
    const float hh = height / 2;
    // Image corners top-left, top-right, bottom-right, bottom-left (image y is up).
    const Vec2 corners[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = {toScreen(matrix.Apply(corners[i])), uvs[i], color};
    }
    list.AddQuad(image, quad);
}

}  // namespace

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

void SkeletonPlayer::AppendPosed(DrawList& list, const Matrix2D& toSpace, Color tint,
                                 const std::function<Vec2(Vec2)>& toScreen) {
    if (!skeleton_)
        return;
    state_->Apply(*skeleton_);
    skeleton_->ForEachDrawItem([&](const AttachmentData& att, const Matrix2D& m, Color c) {
        AddImage(list, att.image, toSpace * m, att.width, att.height, Tinted(c, tint), toScreen);
    });
}

void SkeletonPlayer::AppendTo(DrawList& list, const std::vector<SkeletonDrawItem>& items,
                              const std::function<Vec2(Vec2)>& toScreen) {
    for (const SkeletonDrawItem& item : items)
        AddImage(list, item.image, item.matrix, item.width, item.height, item.color, toScreen);
}

}  // namespace engine
