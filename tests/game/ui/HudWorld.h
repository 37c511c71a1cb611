#pragma once

// A hospital floor (the floor tests' clinic) with the real HUD template under "UICanvas": the
// counters, the menu buttons, the windows of group_panel and the tip template. The device clock
// runs with game time, so cooldowns count down. Helpers tap HUD elements through the pointer.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/FrameworkInit.h"
#include "game/floor/GuestTestSupport.h"
#include "game/framework/GuideManager.h"
#include "game/platform/AdsPlatform.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/KorvuManager.h"
#include "game/platform/PlatformSdk.h"
#include "game/ui/MenuButton.h"
#include "game/ui/UIControl.h"
#include "game/ui/WindowBase.h"

namespace uitest {

inline void ResetUiState() {
    UIControl::windowsList.clear();
    MenuButton::Instance.clear();
    MenuButton::AutoTotalNum = 0;
    FrameworkInit::closeList.clear();
    AdsPlatform::ResetForTests();
    AnalyticsManager::ResetForTests();
    KorvuManager::isIncludeAd = false;
    PlatformSdk::Install(nullptr);
    engine::Application::ResetQuit();
}

class HudWorld {
  public:
    HudWorld() {
        ResetUiState();
        engine::Clock::StartAt(engine::DateTime(2024, 3, 7, 10, 0, 0),
                               [] { return engine::Time::time(); });
    }
    ~HudWorld() { ResetUiState(); }

    // The clinic, the HUD template and one frame so everything has started. `tables` patches
    // the design tables first.
    void Build(const std::map<std::string, guesttest::Patch>& tables = {}) {
        guesttest::UseTables(tables);
        GuideManager::guideIndex = 0;  // nobody walks in by themselves
        clinic.Build();
        canvas = clinic.hud->gameObject().GetComponent<engine::Canvas>();
        hudObject = engine::Instantiate("Prefabs/UI/HUD", &clinic.hud->gameObject());
        hud = hudObject->GetComponent<UIControl>();
        world.Step();
    }

    engine::GameObject& Child(const std::string& path) const {
        engine::GameObject* found = hudObject->FindChild(path);
        if (found == nullptr)
            throw std::runtime_error("no HUD child " + path);
        return *found;
    }
    MenuButton& Menu(const std::string& name) const {
        return *Child(name).GetComponent<MenuButton>();
    }
    template <class T>
    T& Window(const std::string& name) const {
        return *UIControl::GetWindow<T>(name);
    }

    // The screen point (pixels, origin bottom-left) at the middle of a HUD element.
    engine::Vec2 ScreenOf(engine::GameObject& element) const {
        engine::Canvas::ForceUpdateCanvases();
        auto* rect = element.GetComponent<engine::RectTransform>();
        return rect->canvas()->CanvasToScreen(rect->canvasPosition());
    }
    // Press and release over the element, a frame apart.
    void Tap(engine::GameObject& element) { world.Tap(ScreenOf(element)); }
    void Tap(const std::string& path) { Tap(Child(path)); }

    // Tips on the canvas now, oldest first.
    std::vector<engine::GameObject*> Tips() const {
        std::vector<engine::GameObject*> tips;
        for (const auto& child : canvas->gameObject().children()) {
            if (child->name() == "TipsInfor")
                tips.push_back(child.get());
        }
        return tips;
    }
    std::string TipText(engine::GameObject& tip) const {
        return tip.FindChild("t_infor")->GetComponent<engine::Text>()->text;
    }

    floortest::FloorWorld world;
    guesttest::Clinic clinic{world};
    engine::Canvas* canvas = nullptr;
    engine::GameObject* hudObject = nullptr;
    UIControl* hud = nullptr;
};

}  // namespace uitest
