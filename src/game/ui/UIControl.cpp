/*
 * Drives the HUD and the registry of popup windows. Awake claims Instance, finds the parts and
 * subscribes to the event hub; Start shows the wallet amounts, registers and prepares the windows
 * and only then listens for counter changes. From there a counter event runs UIModify, which
 * counts the text to the wallet through AnimateTextNumber, and a screen event runs SetArrowStatus.
 * Instance and windowsList are static, so other code reaches the HUD and its windows without
 * holding either. OnDestroy ends the subscriptions and gives up Instance only if this HUD still
 * holds it.
 */
#include "game/ui/UIControl.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/FrameworkInit.h"
#include "game/economy/CoinThrower.h"
#include "game/floor/GameManager.h"
#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/framework/LoadScene.h"
#include "game/framework/NumberText.h"
#include "game/framework/SceneName.h"
#include "game/framework/Utils.h"
#include "game/save/BeanManager.h"
#include "game/ui/TipsInforControl.h"
#include "game/ui/WindowBase.h"

REGISTER_COMPONENT(UIControl) {
    type.Field("t_money", &UIControl::t_money)
        .Field("t_prestige", &UIControl::t_prestige)
        .Field("i_money", &UIControl::i_money)
        .Field("i_prestige", &UIControl::i_prestige)
        .Field("view_resDisplay", &UIControl::view_resDisplay)
        .Field("arrowLeft", &UIControl::arrowLeft)
        .Field("arrowRight", &UIControl::arrowRight)
        .Field("group_panel", &UIControl::group_panel)
        .Field("mCanvas", &UIControl::mCanvas)
        .Field("tipsInfor", &UIControl::tipsInfor);
}

void UIControl::Awake() {
    // A HUD that wakes later takes over here; the callbacks that test Instance look it up when
    // they run, so they follow the change.
    Instance = this;
    FindHudParts();
    // Only the HUD in charge answers, as callers reached it through Instance.
    CoinThrower::hudTargets = [] {
        UIControl* hud = Instance.get();
        return hud != nullptr
                   ? CoinThrower::HudTargets{hud->i_money, hud->i_prestige, hud->view_resDisplay}
                   : CoinThrower::HudTargets{};
    };
    const engine::Ref<UIControl> self(this);
    screenModifyId_ = HandleManager::ScreenModifyHandle().Add([self] {
        if (self && Instance.get() == self.get())
            self->SetArrowStatus();
    });
    // Two HUDs may be subscribed at the same time; the Instance check lets one answer, so a tip is
    // not shown twice.
    tipsId_ = HandleManager::TipsHandle().Add([self](const std::string& text) {
        if (self && Instance.get() == self.get())
            ShowTips(text);
    });
    // Scene buttons may call these by name.
    OnMessage("Click_Setting", [this](const std::string&) { Click_Setting(); });
    // Messages carry text, so the direction comes as "true" for left; any other text moves right.
    OnMessage("Click_ArrowLeftRight",
              [this](const std::string& toLeft) { Click_ArrowLeftRight(toLeft == "true"); });
    // A bought facility is shown on the floor, so nothing may stay open over it.
    adornBoughtId_ =
        HandleManager::AdornBoughtHandle().Add([](int, int) { FrameworkInit::CloseAllWindows(); });
}

void UIControl::FindHudParts() {
    // The HUD template names its parts instead of referring to them, so that it can be placed
    // under any canvas.
    const engine::Transform* own = &transform();
    // References already set are kept and only empty ones are looked up. A part that is not found
    // stays null, and the methods here test for that.
    if (!t_money)
        t_money = Utils::Find<engine::Text>(own, "view_counters/t_money");
    if (!t_prestige)
        t_prestige = Utils::Find<engine::Text>(own, "view_counters/t_prestige");
    if (!i_money)
        i_money = Utils::Find<engine::Image>(own, "view_counters/i_money");
    if (!i_prestige)
        i_prestige = Utils::Find<engine::Image>(own, "view_counters/i_prestige");
    if (!view_resDisplay)
        view_resDisplay = Utils::Find<engine::RectTransform>(own, "view_resDisplay");
    if (!group_panel)
        group_panel = gameObject().FindChild("group_panel");
    if (!arrowLeft)
        arrowLeft = gameObject().FindChild("arrowLeft");
    if (!arrowRight)
        arrowRight = gameObject().FindChild("arrowRight");
    // A button missing from the template is skipped, unlike the parts of a window, where UiParts
    // throws.
    const auto onClick = [this](const std::string& path, std::function<void(UIControl&)> click) {
        if (auto* button = Utils::Find<engine::Button>(&transform(), path)) {
            button->onClick.AddListener([self = engine::Ref<UIControl>(this), click] {
                if (self)
                    click(*self);
            });
        }
    };
    onClick("bt_setting", [](UIControl& hud) { hud.Click_Setting(); });
    onClick("arrowLeft", [](UIControl& hud) { hud.Click_ArrowLeftRight(true); });
    onClick("arrowRight", [](UIControl& hud) { hud.Click_ArrowLeftRight(false); });
}

void UIControl::Start() {
    const BeanManager& beans = BeanManager::Instance();
    *shownMoney_ = beans.GetPlayerSilver();
    *shownPrestige_ = beans.GetPlayerPrestige();
    if (t_money)
        t_money->SetText(MyTools::ShortNumber(*shownMoney_));
    if (t_prestige)
        t_prestige->SetText(MyTools::ShortNumber(*shownPrestige_));
    RegisterWindows();
    SetArrowStatus();
    uiResModifyId_ = HandleManager::UIResModifyHandle().Assign(
        [self = engine::Ref<UIControl>(this)](FlyResType type) {
            if (self)
                self->UIModify(type);
        });
}

void UIControl::OnDestroy() {
    // This id comes from Start and is still 0 when the HUD goes before Start has run; the other
    // three come from Awake.
    if (uiResModifyId_ != 0)
        HandleManager::UIResModifyHandle().Remove(uiResModifyId_);
    HandleManager::AdornBoughtHandle().Remove(adornBoughtId_);
    HandleManager::ScreenModifyHandle().Remove(screenModifyId_);
    HandleManager::TipsHandle().Remove(tipsId_);
    if (Instance.get() == this) {
        Instance = nullptr;
        CoinThrower::hudTargets = nullptr;
    }
}

void UIControl::UIModify(FlyResType type) {
    const BeanManager& beans = BeanManager::Instance();
    const bool money = type == FlyResType::silver || type == FlyResType::none;
    const bool prestige = type == FlyResType::prestige || type == FlyResType::none;
    if (money && t_money)
        AnimateTextNumber(*t_money, shownMoney_, beans.GetPlayerSilver(), kCountSeconds);
    if (prestige && t_prestige)
        AnimateTextNumber(*t_prestige, shownPrestige_, beans.GetPlayerPrestige(), kCountSeconds);
}

void UIControl::SetArrowStatus() {
    const int index = GameManager::currCameraStandScreenIndex();
    // Screens 0 and 1 are the range until GameManager gives its own. On 0 the left arrow hides, on
    // 1 the right one.
    engine::Vec2 clamp{0, 1};
    if (GameManager::Instance)
        clamp = GameManager::Instance->screenClamp;
    const bool atLowest = index == static_cast<int>(clamp.x);
    const bool atHighest = index == static_cast<int>(clamp.y);
    if (arrowLeft)
        arrowLeft->SetActive(!atLowest);
    // Where the lowest screen is also the highest, the left arrow hides and the right one stays.
    if (arrowRight)
        arrowRight->SetActive(atLowest || !atHighest);
}

void UIControl::AnimateTextNumber(engine::Text& text, const std::shared_ptr<int64_t>& shown,
                                  int64_t value, float seconds) {
    // A running count keeps *shown at the amount on screen, so a new one goes on from there:
    // stopped at 150 on the way to 200, a count to 300 runs from 150.
    const int64_t from = *shown;
    // Two counts on one text would both write *shown, so the old one ends first.
    engine::Tweens::Kill(&text);
    if (from == value) {
        text.SetText(MyTools::ShortNumber(value));
        return;
    }
    // Counts through a 0..1 fraction so that counts beyond 32 bits stay exact at the ends.
    auto fraction = std::make_shared<float>(0.0f);
    engine::Text* target = &text;
    const double span = static_cast<double>(value) - static_cast<double>(from);
    // Each step turns the fraction into an amount: from 100 to 300, 0.25 gives 150. At 1 the
    // target itself is used, as the product of doubles may round. The tween shares ownership of
    // `shown`, so the amount stays valid for as long as it runs.
    engine::Tween::To([fraction] { return *fraction; },
                      [fraction, target, shown, from, value, span](float t) {
                          *fraction = t;
                          *shown = t >= 1 ? value : from + static_cast<int64_t>(span * t);
                          target->SetText(MyTools::ShortNumber(*shown));
                      },
                      1.0f, seconds, target)
        .SetEase(engine::Ease::OutExpo);
}

void UIControl::RegisterWindows() {
    if (!group_panel)
        return;
    // Copied first: a window's preparation may add children of its own.
    const auto children = group_panel->children();
    for (const auto& child : children) {
        if (auto* window = child->GetComponent<WindowBase>()) {
            // Registered before it is prepared, so that the name can already be found during
            // Initialize. Of two children with one name the later wins.
            windowsList[child->name()] = window;
            window->OnStart();
        }
    }
}

WindowBase* UIControl::FindWindow(const std::string& name) {
    // Unlike [], find adds no entry for an unknown name. The map is static and keeps its entries
    // after the HUD is gone, so a known name can give null too.
    const auto it = windowsList.find(name);
    return it != windowsList.end() ? it->second.get() : nullptr;
}

void UIControl::ShowTips(const std::string& text) {
    UIControl* hud = Instance.get();
    engine::Canvas* canvas = nullptr;
    if (hud != nullptr)
        canvas = hud->mCanvas ? hud->mCanvas.get()
                              : hud->gameObject().GetComponentInParent<engine::Canvas>();
    if (canvas == nullptr) {
        engine::Log::Info("tip: " + text);
        return;
    }
    engine::GameObject* tip = engine::Instantiate(hud->tipsInfor, &canvas->gameObject());
    // SetInfor uses the CanvasGroup that Awake looks up, so the tip is made active first.
    tip->SetActive(true);
    if (auto* control = tip->GetComponent<TipsInforControl>())
        control->SetInfor(text);
}

void UIControl::Click_ArrowLeftRight(bool toLeft) {
    // The index is changed in place first, since the camera and the arrows read it afterwards:
    // from 2, left gives 1 and right gives 3.
    GameManager::currCameraStandScreenIndex() += toLeft ? -1 : 1;
    GuideManager::NextStepGuide();
    if (GameManager::Instance)
        GameManager::Instance->SetCameraPos(GameManager::currCameraStandScreenIndex());
    SetArrowStatus();
}

void UIControl::Click_Setting() {
    const std::string name = SceneNameText(SceneName::Setting);
    if (engine::SceneManager::GetSceneByName(name) == nullptr)  // one settings screen at a time
        LoadScene::loadSceneAdd(name);
}
