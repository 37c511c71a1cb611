/*
 * Flies one HUD icon to its counter in either of two ways, after SetData has set the target and
 * the sound. FlyTo ends in Arrive, which also reports the resource as changed to HandleManager;
 * startMove fades the icon as well but leaves that report to others. Both destroy the icon's
 * object on arrival, so an icon serves for one flight.
 */
#include "game/economy/IconFlyControl.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/MusicControl.h"
#include "game/framework/HandleManager.h"

REGISTER_COMPONENT(IconFlyControl) {
    type.Field("i_silver", &IconFlyControl::i_silver)
        .Field("i_prestige", &IconFlyControl::i_prestige)
        .Field("i_gold", &IconFlyControl::i_gold)
        .Field("i_energy", &IconFlyControl::i_energy)
        .Field("i_exp", &IconFlyControl::i_exp);
}

void IconFlyControl::Awake() {
    cGroup = GetComponent<engine::CanvasGroup>();
    // The template names its pictures instead of referring to them.
    const auto find = [this](engine::Ref<engine::GameObject>& picture, const char* name) {
        // A picture already set is kept; only an empty reference is looked up by name.
        if (!picture)
            picture = gameObject().FindChild(name);
    };
    find(i_silver, "i_silver");
    find(i_prestige, "i_prestige");
    find(i_gold, "i_gold");
    find(i_energy, "i_energy");
    find(i_exp, "i_exp");
}

void IconFlyControl::SetData(FlyResType kind, engine::Vec3 endPos) {
    type = kind;
    targetPos = endPos;
    if (i_silver)
        i_silver->SetActive(kind == FlyResType::silver);
    if (i_prestige)
        i_prestige->SetActive(kind == FlyResType::prestige);
    // Gold keeps the sound sName already holds, ui_click unless it was changed.
    if (kind != FlyResType::gold)
        sName = SoundName::ui_gold_add;
}

void IconFlyControl::FlyTo(float seconds, engine::Ease ease) {
    // The captured Ref is tested on completion, so an icon that is already gone is not touched.
    engine::Tween::LocalMove(transform(), targetPos, seconds)
        .SetEase(ease)
        .OnComplete([self = engine::Ref<IconFlyControl>(this)] {
            if (self)
                self->Arrive();
        });
}

void IconFlyControl::Arrive() {
    MusicControl::Instance().playSound(sName);
    HandleManager::OnUIResModify(type);
    engine::Destroy(&gameObject());
}

void IconFlyControl::startMove() {
    if (engine::CanvasGroup* group = cGroup.get()) {
        // The fade is timed from 0.55 to 0.65 s, while the flight ends and removes the icon at 0.6
        // s, about halfway through it.
        engine::Tween::Fade([group] { return group->alpha; },
                            [group](float a) { group->alpha = a; }, kBurstFadeAlpha,
                            kBurstFadeSeconds, group)
            .SetDelay(kBurstFadeDelay);
    }
    engine::Tween::LocalMove(transform(), targetPos, kBurstFlySeconds)
        .SetEase(engine::Ease::InQuart)
        .OnComplete([self = engine::Ref<IconFlyControl>(this)] {
            if (!self)
                return;
            MusicControl::Instance().playSound(self->sName);
            engine::Destroy(&self->gameObject());
        });
}
