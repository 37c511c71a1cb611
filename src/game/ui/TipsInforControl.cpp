/*
 * Puts the text into a tip and runs its two fades on one CanvasGroup, the second of which ends by
 * destroying the object.
 */
#include "game/ui/TipsInforControl.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(TipsInforControl) {
    type.Field("cg", &TipsInforControl::cg).Field("t_infor", &TipsInforControl::t_infor);
}

void TipsInforControl::Awake() {
    if (!cg)
        cg = GetComponent<engine::CanvasGroup>();
    // SetInfor uses the group without a null test, so one is added when none is found.
    if (!cg)
        cg = gameObject().AddComponent<engine::CanvasGroup>();
    if (!t_infor)
        t_infor = gameObject().GetComponentInChildren<engine::Text>(true);
}

void TipsInforControl::SetInfor(const std::string& text) {
    if (t_infor)
        t_infor->SetText(text);
    engine::CanvasGroup* group = cg.get();
    group->alpha = 0;
    auto get = [group] { return group->alpha; };
    auto set = [group](float a) { group->alpha = a; };
    engine::Tween::Fade(get, set, 1, kFadeInSeconds, group);
    // Both fades are set up now and the delay counts from here, so the tip is fully visible from
    // 0.25 s to 1.5 s and gone at 2 s.
    engine::Tween::Fade(get, set, 0, kFadeOutSeconds, group)
        .SetDelay(kFadeOutDelay)
        .OnComplete([object = engine::Ref<engine::GameObject>(&gameObject())] {
            if (object)
                engine::Destroy(object.get());
        });
}
