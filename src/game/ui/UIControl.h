#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/FlyResType.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class WindowBase;

// The HUD root of the hospital scene: the acorn and prestige counters (their icons are the
// targets of flying coins) and the screen arrows. The counters hold plain decimal digits and
// count to the wallet when UIModify is raised; they are 64-bit, so large wallets show whole.
class UIControl : public engine::Component {
  public:
    static constexpr float kCountSeconds = 0.3f;

    static inline engine::Ref<UIControl> Instance;

    engine::Ref<engine::Text> t_money;
    engine::Ref<engine::Text> t_prestige;
    engine::Ref<engine::Image> i_money;     // the acorn icon of the counter
    engine::Ref<engine::Image> i_prestige;  // the prestige icon of the counter
    engine::Ref<engine::RectTransform>
        view_resDisplay;  // HUD layer of income texts and flying icons
    engine::Ref<engine::GameObject> arrowLeft;
    engine::Ref<engine::GameObject> arrowRight;

    // Popup windows: every direct child of group_panel that carries a WindowBase is registered
    // under its object name when the HUD starts (a later HUD replaces the names it brings).
    static inline std::map<std::string, engine::Ref<WindowBase>> windowsList;
    engine::Ref<engine::GameObject> group_panel;
    engine::Ref<engine::Canvas> mCanvas;  // tips are made under it; the HUD's own canvas when unset
    std::string tipsInfor = "Prefabs/UI/TipsInfor";  // the tip template

    // The registered window of that name (null when there is none), and the same as its type.
    static WindowBase* FindWindow(const std::string& name);
    template <class T>
    static T* GetWindow(const std::string& name) {
        return dynamic_cast<T*>(FindWindow(name));
    }
    // A short message over the HUD: fades in, stays 1.5 s, fades out. Logged without a HUD.
    static void ShowTips(const std::string& text);
    // Moves the camera one screen left or right.
    void Click_ArrowLeftRight(bool toLeft);
    // Adds the settings scene on top.
    void Click_Setting();

    // The HUD-counter callback of the event hub: counts the matching counter to the wallet.
    void UIModify(FlyResType type);
    // Shows the left arrow unless the camera is on the lowest screen, the right one unless on
    // the highest.
    void SetArrowStatus();

    // Counts the text from the exact value it last showed (`shown`, kept up to date while
    // counting, since the short form cannot be read back) to `value` with an out-exponential
    // ease.
    static void AnimateTextNumber(engine::Text& text, const std::shared_ptr<int64_t>& shown,
                                  int64_t value, float seconds);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void FindHudParts();
    void RegisterWindows();

    int uiResModifyId_ = 0;
    // The exact amounts the counters show; shared with their count tweens.
    std::shared_ptr<int64_t> shownMoney_ = std::make_shared<int64_t>(0);
    std::shared_ptr<int64_t> shownPrestige_ = std::make_shared<int64_t>(0);
    int adornBoughtId_ = 0;
    int screenModifyId_ = 0;
    int tipsId_ = 0;
};
