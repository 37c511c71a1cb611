/*
 * Connects a scene object to its skeleton player. Awake loads the figure from the scene fields
 * through SkeletonCache, Update advances it by the subclass's frame time, and drawing passes the
 * player a matrix from skeleton pixels to the object's parent space. Loading logs its
 * SkeletonErrors, while the accessors throw when no figure is loaded.
 */
#include "engine/skeletal/SkeletonComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/skeletal/SkeletonCache.h"
#include "engine/skeletal/SkeletonError.h"

namespace engine {

namespace {
[[noreturn]] void ThrowNotLoaded(const GameObject& owner, const std::string& path) {
    throw SkeletonError("figure on '" + owner.name() + "' (" +
                        (path.empty() ? std::string("no skeleton set") : path) + ") is not loaded");
}
}  // namespace

bool SkeletonComponent::Initialize() {
    // Unloading first means a failed reload doesn't leave the previous figure showing.
    player_.Unload();
    if (skeletonPath.empty()) {
        Log::Error(std::string(KindName()) + " on '" + gameObject().name() + "': no skeleton set");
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

AnimationState& SkeletonComponent::state() {
    if (!player_.loaded())
        ThrowNotLoaded(gameObject(), skeletonPath);
    return player_.state();
}

Skeleton& SkeletonComponent::skeleton() {
    if (!player_.loaded())
        ThrowNotLoaded(gameObject(), skeletonPath);
    return player_.skeleton();
}

std::shared_ptr<TrackEntry> SkeletonComponent::SetAnimation(int track, const std::string& name,
                                                            bool loops) {
    return state().SetAnimation(track, name, loops);
}

std::shared_ptr<TrackEntry> SkeletonComponent::AddAnimation(int track, const std::string& name,
                                                            bool loops, float delay) {
    return state().AddAnimation(track, name, loops, delay);
}

// The field is kept even with nothing loaded, because Initialize passes it to the player later.
void SkeletonComponent::SetTimeScale(float scale) {
    timeScale = scale;
    if (player_.loaded())
        player_.state().SetTimeScale(scale);
}

void SkeletonComponent::SetSkin(const std::string& name) {
    // This throws for an unknown skin or an unloaded figure, so initialSkin changes only after the
    // switch succeeded.
    skeleton().SetSkin(name);
    initialSkin = name;
}

void SkeletonComponent::Rebuild() {
    // The reset comes first because tracks change only what they key; anything else would keep its
    // old pose.
    skeleton().SetToSetupPose();
    player_.state().Apply(player_.skeleton());
}

// The scale applies before the object's transform: at 100 pixels per unit s is 0.01, so a point
// 250 pixels up lands 2.5 local units up.
Matrix2D SkeletonComponent::FigureToWorld() const {
    const float s = 1 / PixelsPerUnit();
    return transform().LocalToWorld() * Matrix2D{s, 0, 0, s, 0, 0};
}

void SkeletonComponent::CollectDrawItems(std::vector<SkeletonDrawItem>& out) {
    player_.CollectDrawItems(FigureToWorld(), color, out);
}

void SkeletonComponent::Awake() {
    Initialize();
}

void SkeletonComponent::Update() {
    player_.Update(FrameSeconds());
}

}  // namespace engine
