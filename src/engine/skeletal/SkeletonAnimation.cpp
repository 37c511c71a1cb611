#include "engine/skeletal/SkeletonAnimation.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/skeletal/SkeletonCache.h"
#include "engine/skeletal/SkeletonError.h"

namespace engine {

REGISTER_COMPONENT(SkeletonAnimation) {
    type.Field("skeleton", &SkeletonAnimation::skeletonPath)
        .Field("animation", &SkeletonAnimation::animationName)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("skin", &SkeletonAnimation::initialSkin)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("color", &SkeletonAnimation::color)
        .Field("sortingOrder", &SkeletonAnimation::sortingOrder)
        .Field("maskInteraction", &SkeletonAnimation::maskInteraction);
}

namespace {
[[noreturn]] void ThrowNotLoaded(const GameObject& owner, const std::string& path) {
    throw SkeletonError("figure on '" + owner.name() + "' (" +
                        (path.empty() ? std::string("no skeleton set") : path) + ") is not loaded");
}
}  // namespace

bool SkeletonAnimation::Initialize() {
    player_.Unload();
    if (skeletonPath.empty()) {
        Log::Error("SkeletonAnimation on '" + gameObject().name() + "': no skeleton set");
        return false;
    }
    try {
        player_.Load(SkeletonCache::Get(skeletonPath), initialSkin, animationName, loop, timeScale);
    } catch (const SkeletonError& e) {
        Log::Error(e.what());
        return false;
    }
    return true;
}

AnimationState& SkeletonAnimation::state() {
    if (!player_.loaded())
        ThrowNotLoaded(gameObject(), skeletonPath);
    return player_.state();
}

Skeleton& SkeletonAnimation::skeleton() {
    if (!player_.loaded())
        ThrowNotLoaded(gameObject(), skeletonPath);
    return player_.skeleton();
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& name,
                                                            bool loops) {
    return state().SetAnimation(track, name, loops);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& name,
                                                            bool loops, float delay) {
    return state().AddAnimation(track, name, loops, delay);
}

std::string SkeletonAnimation::CurrentName(int track) const {
    return player_.loaded() ? const_cast<SkeletonPlayer&>(player_).state().CurrentName(track)
                            : std::string();
}

void SkeletonAnimation::SetTimeScale(float scale) {
    timeScale = scale;
    if (player_.loaded())
        player_.state().SetTimeScale(scale);
}

void SkeletonAnimation::SetSkin(const std::string& name) {
    skeleton().SetSkin(name);
    initialSkin = name;
}

void SkeletonAnimation::Rebuild() {
    skeleton().SetToSetupPose();
    player_.state().Apply(player_.skeleton());
}

void SkeletonAnimation::CollectDrawItems(std::vector<SkeletonDrawItem>& out) {
    const float s = 1 / kPixelsPerUnit;
    const Matrix2D toWorld = transform().LocalToWorld() * Matrix2D{s, 0, 0, s, 0, 0};
    player_.CollectDrawItems(toWorld, color, out);
}

void SkeletonAnimation::AppendTo(DrawList& list, const std::function<Vec2(Vec2)>& worldToScreen) {
    std::vector<SkeletonDrawItem> items;
    CollectDrawItems(items);
    SkeletonPlayer::AppendTo(list, items, worldToScreen);
}

void SkeletonAnimation::Awake() {
    Initialize();
}

void SkeletonAnimation::Update() {
    player_.Update(Time::deltaTime());
}

}  // namespace engine
