#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/ui/WindowBase.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

// The management window "p_jingying": everything the player can buy, on three tabs (facilities,
// illnesses, staff). The facility tab has a clinic and a pharmacy view; opening the window shows
// the view of the screen the camera stands on. Rows are made once, when the HUD starts.
//
//   UIControl::FindWindow("p_jingying")->Show();
class ManageWindowControl : public WindowBase {
  public:
    engine::Ref<engine::Toggle> toggle_sheshi;
    engine::Ref<engine::Toggle> toggle_bingzheng;
    engine::Ref<engine::Toggle> toggle_yuangong;
    engine::Ref<engine::GameObject> view_sheshi;
    engine::Ref<engine::GameObject> view_bingzheng;
    engine::Ref<engine::GameObject> view_yuangong;
    engine::Ref<engine::Toggle> toggle_sheshi_menzhen;
    engine::Ref<engine::Toggle> toggle_sheshi_yaofang;
    engine::Ref<engine::GameObject> view_sheshi_menzhen;
    engine::Ref<engine::GameObject> view_sheshi_yaofang;
    engine::Ref<engine::GameObject> trans_menzhenParent;
    engine::Ref<engine::GameObject> trans_yaofangParent;
    engine::Ref<engine::GameObject> trans_bingzhengParent;
    engine::Ref<engine::GameObject> trans_yuangongParent;
    // Row templates; a staff row template is an object with a component that answers
    // IEmployeeRow. An empty path makes no rows.
    std::string pre_itemSheshi = "Prefabs/UI/Windows/ItemSheShi";
    std::string pre_itemBingzheng = "Prefabs/UI/Windows/ItemBingZheng";
    std::string pre_itemEmployee = "Prefabs/UI/Windows/ItemEmployee";
    bool isShow = false;  // the window sets its own toggles: no click sound

    void Initialize() override;
    void Show() override;
    void ShowTopToggle(int id);
    void ShowSheshiToggle(int id);
    void CreateItem();

    void OnEnable() override;

  private:
    void FindParts();
    void HookToggles();
};
