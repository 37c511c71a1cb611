/*
 * Adds a tap switch to a facility: a click flips isOpen and plays the matching loop, while press
 * and release tween the scale. Start picks the first loop; a later SetStatus keeps the suffix of
 * the running animation and changes only its level.
 */
#include "game/floor/AdornSwitchControl.h"

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/audio/MusicControl.h"
#include "game/floor/AdornFields.h"
#include "game/save/AdornBean.h"

REGISTER_COMPONENT(AdornSwitchControl) {
    RegisterAdornFields(type);
    type.Field("animationIdleOn", &AdornSwitchControl::animationIdleOn)
        .Field("animationIdleOff", &AdornSwitchControl::animationIdleOff);
}

void AdornSwitchControl::Awake() {
    tapCollider = GetComponent<engine::BoxCollider2D>();
    // Found by name, so that the obstacle is not confused with the tap collider on this object.
    engine::GameObject* obstacle = gameObject().FindChild("A*Collider");
    boxCollider2D = obstacle != nullptr ? obstacle->GetComponent<engine::BoxCollider2D>() : nullptr;
    isOpen = true;
}

void AdornSwitchControl::Start() {
    AdornControlBase::Start();
    // Without a saved record the base never starts, and SetAnimation would throw when it reads
    // that record.
    if (!started())
        return;
    // Only x comes from the scene, which keeps a mirrored object mirrored: x of -1 grows to -1.1
    // when pressed.
    scale = {transform().localScale().x, 1, 1};
    SetAnimation();
}

void AdornSwitchControl::PlayLoop(const std::string& name) {
    if (skeleton && skeleton->IsValid())
        skeleton->SetAnimation(0, name, true);
}

void AdornSwitchControl::SetAnimation() {
    const std::string level = std::to_string(adornBean().selectId + 1);
    PlayLoop(animationIdle + level + (isOpen ? animationIdleOn : animationIdleOff));
}

void AdornSwitchControl::SetStatus(int groupId) {
    AdornControlBase::SetStatus(groupId);
    if (!started() || groupId != adornGroupID)
        return;
    if (skeleton && skeleton->IsValid()) {
        // With selectId going from 0 to 1, "daiji1_liang" becomes "daiji2_liang". A name with
        // neither suffix is left playing.
        const std::string current = skeleton->CurrentName(0);
        const std::string level = animationIdle + std::to_string(adornBean().selectId + 1);
        if (current.find(animationIdleOn) != std::string::npos)
            PlayLoop(level + animationIdleOn);
        else if (current.find(animationIdleOff) != std::string::npos)
            PlayLoop(level + animationIdleOff);
    }
    if (tapCollider)
        tapCollider->SetEnabled(GetUnlockStatus());
}

void AdornSwitchControl::OnPointerDown() {
    // Stops a release tween that is still running, which would otherwise pull the scale the other
    // way.
    engine::Tweens::Kill(transform());
    engine::Tween::Scale(transform(), scale * kPressScale, kPressSeconds);
}

void AdornSwitchControl::OnPointerUp() {
    engine::Tweens::Kill(transform());
    engine::Tween::Scale(transform(), scale, kPressSeconds);
}

void AdornSwitchControl::OnPointerClick() {
    MusicControl::Instance().playSound(SoundName::ui_click);
    isOpen = !isOpen;
    SetAnimation();
}
