#include "engine/skeletal/SkeletonGraphic.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/skeletal/SkeletonCache.h"
#include "engine/skeletal/SkeletonError.h"

namespace engine {

REGISTER_COMPONENT(SkeletonGraphic) {
    type.Field("skeleton", &SkeletonGraphic::skeletonPath)
        .Field("animation", &SkeletonGraphic::animationName)
        .Field("loop", &SkeletonGraphic::loop)
        .Field("skin", &SkeletonGraphic::initialSkin)
        .Field("timeScale", &SkeletonGraphic::timeScale)
        .Field("color", &SkeletonGraphic::color)
        .Field("unscaledTime", &SkeletonGraphic::unscaledTime);
}

namespace {
[[noreturn]] void ThrowNotLoaded(const GameObject& owner, const std::string& path) {
    throw SkeletonError("figure on '" + owner.name() + "' (" +
                        (path.empty() ? std::string("no skeleton set") : path) + ") is not loaded");
}
}  // namespace

bool SkeletonGraphic::Initialize() {
    player_.Unload();
    if (skeletonPath.empty()) {
        Log::Error("SkeletonGraphic on '" + gameObject().name() + "': no skeleton set");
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

AnimationState& SkeletonGraphic::state() {
    if (!player_.loaded())
        ThrowNotLoaded(gameObject(), skeletonPath);
    return player_.state();
}

Skeleton& SkeletonGraphic::skeleton() {
    if (!player_.loaded())
        ThrowNotLoaded(gameObject(), skeletonPath);
    return player_.skeleton();
}

std::shared_ptr<TrackEntry> SkeletonGraphic::SetAnimation(int track, const std::string& name,
                                                          bool loops) {
    return state().SetAnimation(track, name, loops);
}

std::shared_ptr<TrackEntry> SkeletonGraphic::AddAnimation(int track, const std::string& name,
                                                          bool loops, float delay) {
    return state().AddAnimation(track, name, loops, delay);
}

std::string SkeletonGraphic::CurrentName(int track) const {
    return player_.loaded() ? const_cast<SkeletonPlayer&>(player_).state().CurrentName(track)
                            : std::string();
}

void SkeletonGraphic::SetTimeScale(float scale) {
    timeScale = scale;
    if (player_.loaded())
        player_.state().SetTimeScale(scale);
}

void SkeletonGraphic::SetSkin(const std::string& name) {
    skeleton().SetSkin(name);
    initialSkin = name;
}

void SkeletonGraphic::Rebuild() {
    skeleton().SetToSetupPose();
    player_.state().Apply(player_.skeleton());
}

void SkeletonGraphic::CollectDrawItems(std::vector<SkeletonDrawItem>& out) {
    player_.CollectDrawItems(transform().LocalToWorld(), color, out);
}

void SkeletonGraphic::AppendTo(DrawList& list, const std::function<Vec2(Vec2)>& worldToScreen) {
    std::vector<SkeletonDrawItem> items;
    CollectDrawItems(items);
    SkeletonPlayer::AppendTo(list, items, worldToScreen);
}

void SkeletonGraphic::Awake() {
    Initialize();
}

void SkeletonGraphic::Update() {
    player_.Update(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
