#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class UiAnimation;
}

// The base of every popup window of the HUD. The HUD start prepares each window once
// (OnStart: Initialize, the close button "bt_closeBack", then hidden). Show activates it, plays
// the show clip and puts it on the back-key stack; Close plays the click sound and the close
// clip and hides it when the clip ends. The stack entry stays: the back key skips entries whose
// window is hidden.
//
//   UIControl::windowsList["p_ads"]->Show();
class WindowBase : public engine::Component {
  public:
    static constexpr const char* kCloseButton = "bt_closeBack";

    engine::Ref<engine::UiAnimation> animation;
    std::string anim_show = "UI Show";
    std::string anim_close = "UI Close";

    // One-time preparation by the HUD start.
    void OnStart();
    virtual void Initialize() = 0;
    virtual void Show();
    virtual void Close();

    // Windows that override it call the base.
    void Start() override {}

  private:
    // Hides the window once the close clip ends, unless it was shown again meanwhile.
    engine::Routine HideWhenClosed(int showsAtClose);

    int shows_ = 0;
};
