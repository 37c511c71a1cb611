/*
 * Exposes the world figure's fields, inherited ones included, under the names used for
 * registration, and supplies the clock its base class plays on.
 */
#include "engine/skeletal/SkeletonAnimation.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"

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

// SkeletonComponent::Update passes this to the player on each call, so playback follows the
// engine's frame time.
float SkeletonAnimation::FrameSeconds() const {
    return Time::deltaTime();
}

}  // namespace engine
