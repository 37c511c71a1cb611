/*
 * Finds a skeletal animation under its object and plays one named clip on it, either looping or a
 * single time. A single play leaves the cleanup to the clip's completion callback; when there is
 * no valid animation to play, the object is destroyed at once.
 */
#include "game/floor/SkeletalEffect.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/skeletal/TrackEntry.h"

REGISTER_COMPONENT(SkeletalEffect) {
    type.Field("effectAnimation", &SkeletalEffect::effectAnimation)
        .Field("effectName", &SkeletalEffect::effectName);
}

void SkeletalEffect::Awake() {
    if (!effectAnimation)
        effectAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
}

void SkeletalEffect::PlayOnceThenDelete() {
    engine::SkeletonAnimation* anim = effectAnimation.get();
    if (anim == nullptr || !anim->IsValid()) {
        engine::Destroy(&gameObject());
        return;
    }
    auto entry = anim->SetAnimation(0, effectName, false);
    // Captures a Ref instead of a bare this, so a completion that arrives after the component is
    // gone does nothing.
    entry->onComplete = [self = engine::Ref<SkeletalEffect>(this)](engine::TrackEntry&) {
        if (self)
            engine::Destroy(&self->gameObject());
    };
}

void SkeletalEffect::Loop() {
    gameObject().SetActive(true);
    if (effectAnimation && effectAnimation->IsValid())
        effectAnimation->SetAnimation(0, effectName, true);
}

void SkeletalEffect::StopAndHide() {
    gameObject().SetActive(false);
}
