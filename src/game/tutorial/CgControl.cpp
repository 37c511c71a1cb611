/*
 * Plays numbered animations and types one caption after each. Start plays "1"; when it completes,
 * OnAnimationComplete types that page's caption, and the end of the typing or a tap leads to
 * NextPage, which pauses and then plays the next animation or loads the next scene. isStartText is
 * true only while a tap may finish the caption.
 */
#include "game/tutorial/CgControl.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/skeletal/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicControl.h"
#include "game/framework/LanguageMananger.h"
#include "game/framework/LoadScene.h"

REGISTER_COMPONENT(CgControl) {
    type.Field("skel_cg", &CgControl::skel_cg).Field("t_infor", &CgControl::t_infor);
}

CgControl::CgControl()
    : strs{"以后就要在这里生活了吗?\n看起来好热闹啊!", "我们正在招聘,感兴趣吗?",
           "这个医院好冷清啊~", "那我就试一试吧!!!"} {}

void CgControl::Awake() {
    OnMessage("click", [this](const std::string&) { click(); });
}

void CgControl::Start() {
    SetCaption("");
    cgProgress = 0;
    if (skel_cg && skel_cg->IsValid()) {
        // The listener is kept by the skeleton's state, so it checks a Ref rather than relying on
        // a bare this.
        engine::Ref<CgControl> self(this);
        listenerId_ =
            skel_cg->state().AddCompleteListener([self](int, const std::string& animation) {
                if (self)
                    self->OnAnimationComplete(animation);
            });
        skel_cg->SetAnimation(0, "1", false);
    }
    MusicControl::Instance().playMusic(MusicName::bg_lobby);
}

void CgControl::OnDestroy() {
    typing_.Kill();
    if (listenerId_ != 0 && skel_cg && skel_cg->IsValid())
        skel_cg->state().RemoveCompleteListener(listenerId_);
}

void CgControl::SetCaption(const std::string& text) {
    if (t_infor)
        t_infor->SetText(text);
}

void CgControl::OnAnimationComplete(const std::string& animation) {
    // Animation "3" sets page 2, since names count from 1 and captions from 0; another name leaves
    // the page unchanged.
    if (animation == "1" || animation == "2" || animation == "3" || animation == "4")
        cgProgress = animation[0] - '1';
    isStartText = true;
    typing_ = engine::Tween::Type(
                  LanguageMananger::Tr(strs[static_cast<size_t>(cgProgress)]), kCharsPerSecond,
                  [this](const std::string& shown) { SetCaption(shown); }, this)
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([this] { NextPage(); });
}

void CgControl::OnPointerClick(engine::PointerEventData&) {
    click();
}

void CgControl::click() {
    if (!isStartText)
        return;
    // Killed first, so the tween cannot overwrite the full caption or call NextPage a second time.
    typing_.Kill();
    SetCaption(LanguageMananger::Tr(strs[static_cast<size_t>(cgProgress)]));
    NextPage();
}

void CgControl::NextPage() {
    // Cleared before the pause, so further taps do not start a second coroutine.
    isStartText = false;
    StartCoroutine(NextPageAfterPause());
}

engine::Routine CgControl::NextPageAfterPause() {
    co_await engine::WaitForSeconds(kPauseSeconds);
    if (cgProgress == 3) {
        LoadScene::loadNewScene(kNextScene);
        co_return;
    }
    cgProgress += 1;
    SetCaption("");
    if (skel_cg && skel_cg->IsValid())
        skel_cg->SetAnimation(0, std::to_string(cgProgress + 1), false);
}
