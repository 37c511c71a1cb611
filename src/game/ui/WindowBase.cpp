/*
 * Carries a popup window through its life: prepared once and hidden, then shown and closed any
 * number of times. shows_ counts the Show calls and tells the coroutine started by Close whether
 * its window was opened again.
 */
#include "game/ui/WindowBase.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiAnimation.h"
#include "game/audio/MusicControl.h"
#include "game/boot/FrameworkInit.h"

void WindowBase::OnStart() {
    // Scene buttons may close the window by name.
    OnMessage("Close", [this](const std::string&) { Close(); });
    Initialize();
    animation = GetComponent<engine::UiAnimation>();
    if (engine::GameObject* child = gameObject().FindChild(kCloseButton)) {
        if (auto* button = child->GetComponent<engine::Button>()) {
            button->onClick.AddListener([self = engine::Ref<WindowBase>(this)] {
                if (self)
                    self->Close();
            });
        }
    }
    // Hidden directly, since Close would play the click sound.
    gameObject().SetActive(false);
}

void WindowBase::Show() {
    ++shows_;
    gameObject().SetActive(true);
    if (animation)
        animation->CrossFade(anim_show);
    FrameworkInit::closeList.push_back(
        std::make_shared<CloseFunc>(&gameObject(), [self = engine::Ref<WindowBase>(this)] {
            if (self)
                self->Close();
        }));
}

void WindowBase::Close() {
    MusicControl::Instance().playSound(SoundName::ui_click);
    if (!gameObject().activeInHierarchy()) {
        // Nothing to animate on a hidden window (its parent may be hidden too).
        gameObject().SetActive(false);
        return;
    }
    if (animation)
        animation->CrossFade(anim_close);
    StartCoroutine(HideWhenClosed(shows_));
}

engine::Routine WindowBase::HideWhenClosed(int showsAtClose) {
    // Closed at count 3 and shown again, the window is at 4: the wait ends and it stays open.
    // Without a playing clip there is no wait before it hides.
    while (animation && animation->isPlaying() && shows_ == showsAtClose)
        co_await engine::WaitForEndOfFrame();
    if (shows_ == showsAtClose)
        gameObject().SetActive(false);
}
