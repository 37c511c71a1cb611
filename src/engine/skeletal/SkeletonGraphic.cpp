/*
 * Binds the component's members to registered field names and chooses which frame time drives
 * playback, the scaled delta or the unscaled one.
 */
#include "engine/skeletal/SkeletonGraphic.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace engine {

REGISTER_COMPONENT(SkeletonGraphic) {
    // The quoted names are separate from the members' own: "skin" fills initialSkin and
    // "animation" fills animationName.
    type.Field("skeleton", &SkeletonGraphic::skeletonPath)
        .Field("animation", &SkeletonGraphic::animationName)
        .Field("loop", &SkeletonGraphic::loop)
        .Field("skin", &SkeletonGraphic::initialSkin)
        .Field("timeScale", &SkeletonGraphic::timeScale)
        .Field("color", &SkeletonGraphic::color)
        .Field("unscaledTime", &SkeletonGraphic::unscaledTime);
}

float SkeletonGraphic::FrameSeconds() const {
    return unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

}  // namespace engine
