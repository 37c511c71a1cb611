/*
 * Runs a consultation desk from the patient's arrival to the delivery of the medicine. OnEnter and
 * OnLeave switch the doctor's loop and the screen; MakingDoneDrug starts the Deliver coroutine,
 * which waits for the guide, sets the pictures and builds the fades. The callback closing the icon
 * sequence moves the patient on and advances the guide, so that sequence is built even when there
 * is no icon.
 */
#include "game/floor/AdornZTControl.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/config/DataManager.h"
#include "game/floor/AdornFields.h"
#include "game/floor/GuestControl.h"
#include "game/framework/GameRes.h"
#include "game/framework/GuideManager.h"
#include "game/save/AdornBean.h"

REGISTER_COMPONENT(AdornZTControl) {
    RegisterAdornFields(type);
    type.Field("idlePos", &AdornZTControl::idlePos)
        .Field("glass", &AdornZTControl::glass)
        .Field("figure_yisheng", &AdornZTControl::figure_yisheng)
        .Field("drugIcon", &AdornZTControl::drugIcon);
}

namespace {

// Both lambdas hold a Ref, so a tween that outlives its renderer finds it empty and writes
// nothing.
engine::Tween FadeRenderer(engine::SpriteRenderer& renderer, float alpha, float seconds) {
    engine::Ref<engine::SpriteRenderer> r(&renderer);
    return engine::Tween::Fade([r] { return r ? r->color : engine::Color{}; },
                               [r](engine::Color c) {
                                   if (r)
                                       r->color = c;
                               },
                               alpha, seconds, &renderer);
}

}  // namespace

void AdornZTControl::Start() {
    AdornControlBase::Start();
    if (glass)
        glass->gameObject().SetActive(false);
    SetPingfengState(true);
}

void AdornZTControl::SetStatus(int groupId) {
    AdornControlBase::SetStatus(groupId);
    // The early return in the base leaves only the base method, so the same test is needed again
    // here.
    if (!started() || groupId != adornGroupID)
        return;
    if (figure_yisheng)
        figure_yisheng->gameObject().SetActive(GetUnlockStatus());
}

void AdornZTControl::PlayDoctor(const char* name) {
    if (figure_yisheng && figure_yisheng->IsValid())
        figure_yisheng->SetAnimation(0, name, true);
}

void AdornZTControl::OnEnter(GuestControl* guest) {
    guestControl = guest;
    PlayDoctor("kanzhen");
    SetPingfengState(false);
}

void AdornZTControl::OnLeave() {
    tableState = false;
    guestControl = nullptr;
    PlayDoctor("daiji");
    SetPingfengState(true);
}

void AdornZTControl::SetPingfengState(bool isOpen) {
    // The two renderers work as a pair with one of them active at a time; with fewer than two
    // nothing is switched.
    if (spriteRenderers.size() < 2)
        return;
    if (spriteRenderers[0])
        spriteRenderers[0]->gameObject().SetActive(isOpen);
    if (spriteRenderers[1])
        spriteRenderers[1]->gameObject().SetActive(!isOpen);
}

void AdornZTControl::MakingDoneDrug(const IllnessBean& illnessBean) {
    StartCoroutine(Deliver(illnessBean));
}

// The bean is taken by value because the coroutine can outlast the caller's object that
// MakingDoneDrug refers to.
engine::Routine AdornZTControl::Deliver(IllnessBean illnessBean) {
    // Checked once a frame; from step 30 on, deliveries go straight through.
    while (GuideManager::guideIndex < kFirstDeliveryGuideStep)
        co_await engine::WaitForEndOfFrame();
    const Illness* illness =
        DataManager::Instance().GetIllness(illnessBean.groupId, illnessBean.lv);
    // A picture that cannot be loaded is logged and the delivery goes on, otherwise the patient
    // would never get the next action.
    try {
        // Integer division turns the group into a picture index from 0: group 300 gives 3 - 1 = 2.
        if (drugIcon)
            drugIcon->SetSprite(GameRes::Instance().GetSpriteByIndex(illnessBean.groupId / 100 - 1,
                                                                     GameRes::ResType::Illness));
        if (glass && illness != nullptr)
            glass->SetSprite(GameRes::Instance().GetSpriteYao(illness->Aspect));
    } catch (const std::exception& e) {
        engine::Log::Error("desk " + GetGroupID() + ": medicine of illness " +
                           std::to_string(illnessBean.groupId) + ": " + e.what());
    }
    // An illness without a table row is held for 0 s, which leaves just the two fades.
    const float d = illness != nullptr ? static_cast<float>(illness->UseTime) : 0.0f;

    engine::Sequence icon = engine::Tweens::Sequence();
    if (drugIcon) {
        drugIcon->color = engine::Color::White().WithAlpha(0);
        icon.Append(FadeRenderer(*drugIcon, 1, kFadeSeconds))
            .AppendInterval(d)
            .Append(FadeRenderer(*drugIcon, 0, kFadeSeconds));
    } else {
        // Lasts as long as the fades and the hold together, so the patient waits equally long
        // without an icon: a UseTime of 2 gives 0.3 + 2 = 2.3 s.
        icon.AppendInterval(2 * kFadeSeconds + d);
    }
    // The desk or the patient may be gone by now, so both are checked; the guide advances even
    // without a patient.
    icon.AppendCallback([self = engine::Ref<AdornZTControl>(this)] {
        if (!self)
            return;
        if (GuestControl* guest = self->guestControl.get())
            guest->DoNextAction();
        GuideManager::NextStepGuide();
    });

    // A separate sequence with the same timings, so the glass fades alongside the icon instead of
    // after it.
    if (glass) {
        glass->gameObject().SetActive(true);
        glass->color = glass->color.WithAlpha(0);
        engine::Sequence glassSeq = engine::Tweens::Sequence();
        glassSeq.Append(FadeRenderer(*glass, 1, kFadeSeconds))
            .AppendInterval(d)
            .Append(FadeRenderer(*glass, 0, kFadeSeconds));
    }
}
