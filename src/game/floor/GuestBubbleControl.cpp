/*
 * Drives the bubble through one cycle per illness: Show raises it and starts the AutoService loop,
 * then a tap or that loop ends in Order, which hides it and calls the patient's MakingMec. It
 * counts as shown only while both showing_ and the object's active state are true. The owner must
 * set guest beforehand, since without it Order only hides the bubble.
 */
#include "game/floor/GuestBubbleControl.h"

#include <exception>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/audio/MusicControl.h"
#include "game/floor/GameManager.h"
#include "game/floor/GuestControl.h"
#include "game/floor/GuestManager.h"
#include "game/framework/GameRes.h"
#include "game/framework/GuideManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"

REGISTER_COMPONENT(GuestBubbleControl) {
    type.Field("sp_icon", &GuestBubbleControl::sp_icon)
        .Field("sp_anger", &GuestBubbleControl::sp_anger);
}

namespace {
constexpr int kLastBubbleGuideStep = 14;
}

// Only the object's x scale is kept, with y and z set to 1; Show, Hide and the press tweens all
// return to this size.
void GuestBubbleControl::Awake() {
    const engine::Vec3 s = transform().localScale();
    scale = {s.x, 1, 1};
    if (sp_anger)
        sp_anger->SetActive(false);
    // A bubble first activated by Show stays up.
    if (!showing_)
        gameObject().SetActive(false);
}

bool GuestBubbleControl::IsShown() const {
    return showing_ && gameObject().activeSelf();
}

void GuestBubbleControl::Show(int id) {
    iconId = id;
    if (sp_icon) {
        // A failed sprite lookup is only logged, so the bubble still opens and the patient can be
        // served.
        try {
            sp_icon->SetSprite(
                GameRes::Instance().GetSpriteByName(std::to_string(id), GameRes::ResType::Illness));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("bubble icon ") + std::to_string(id) + ": " + e.what());
        }
    }
    // Raised before activation, because an Awake that first runs there would switch the bubble off
    // again. The scale is applied after activation since Awake sets it.
    showing_ = true;
    gameObject().SetActive(true);
    transform().SetLocalScale(scale);
    if (GuideManager::isDoGuide && GuideManager::instance)
        GuideManager::instance->trans_bubble = &gameObject();
    if (GuideManager::guideIndex <= kLastBubbleGuideStep)
        GuideManager::NextStepGuide();
    StartCoroutine(AutoService());
}

void GuestBubbleControl::Hide() {
    showing_ = false;
    // A press tween cut short would leave the bubble somewhere between 1 and 1.1 times its size,
    // hence the reset.
    engine::Tweens::Kill(transform());
    transform().SetLocalScale(scale);
    gameObject().SetActive(false);
}

void GuestBubbleControl::Order() {
    Hide();
    if (guest)
        guest->MakingMec();
}

engine::Routine GuestBubbleControl::AutoService() {
    while (IsShown()) {
        // Waiting first gives the player a full second to tap before the staff can serve.
        co_await engine::WaitForSeconds(kServiceCheckSeconds);
        const BeanManager& beans = BeanManager::Instance();
        if (beans.GetEmployeeLv(kServiceStaffGroup) > 0 &&
            beans.GetEmployeeState(kServiceStaffGroup) == 1) {
            ++RunState::Instance().patients.autoServed;
            Order();
            co_return;
        }
    }
}

void GuestBubbleControl::OnPointerDown() {
    if (GameManager::CheckGuiRaycastObjects())
        return;
    engine::Tweens::Kill(transform());
    engine::Tween::Scale(transform(), scale * kPressScale, kPressSeconds);
}

void GuestBubbleControl::OnPointerUp() {
    if (GameManager::CheckGuiRaycastObjects())
        return;
    engine::Tweens::Kill(transform());
    engine::Tween::Scale(transform(), scale, kPressSeconds);
}

void GuestBubbleControl::OnPointerClick() {
    if (GameManager::CheckGuiRaycastObjects() || !IsShown())
        return;
    MusicControl::Instance().playSound(SoundName::ui_click);
    Order();
    GuideManager::NextStepGuide();
}
