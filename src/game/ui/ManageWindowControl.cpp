/*
 * Runs the management window, with facility, illness and staff tabs and two inner pages under the
 * facility tab. Initialize finds the parts, builds the rows from the config tables, picks the
 * first tabs and last of all hooks up the toggles. After that a toggle change calls ShowTopToggle
 * or ShowSheshiToggle, which switch the views. Show also sets the inner page to match the screen
 * the camera stands at, using isShow to keep those changes silent.
 */
#include "game/ui/ManageWindowControl.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/audio/MusicControl.h"
#include "game/config/DataManager.h"
#include "game/floor/GameManager.h"
#include "game/framework/HandleManager.h"
#include "game/ui/IEmployeeRow.h"
#include "game/ui/ItemBingZhengControl.h"
#include "game/ui/ItemSheShiControl.h"
#include "game/ui/UiParts.h"

REGISTER_COMPONENT(ManageWindowControl) {
    type.Field("pre_itemSheshi", &ManageWindowControl::pre_itemSheshi)
        .Field("pre_itemBingzheng", &ManageWindowControl::pre_itemBingzheng)
        .Field("pre_itemEmployee", &ManageWindowControl::pre_itemEmployee);
}

namespace {
constexpr const char* kTopTabs = "i_back/group_toggle_top";
constexpr const char* kSheshiTabs = "i_back/view_sheshi/group_toggle_sheshi";

// Accepts an unset reference, so the tab switches can run before the views have been found.
void SetVisible(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object)
        object->SetActive(visible);
}
}  // namespace

// The two toggle groups are fetched first because each tab is bound to its group: the three top
// tabs to one, the two facility pages to the other. Picking an inner page therefore leaves the top
// tab alone.
void ManageWindowControl::FindParts() {
    const engine::GameObject& root = gameObject();
    auto& top = UiParts::Get<engine::ToggleGroup>(root, kTopTabs);
    toggle_sheshi = &UiParts::BindTab(root, std::string(kTopTabs) + "/toggle_sheshi", top);
    toggle_bingzheng = &UiParts::BindTab(root, std::string(kTopTabs) + "/toggle_bingzheng", top);
    toggle_yuangong = &UiParts::BindTab(root, std::string(kTopTabs) + "/toggle_yuangong", top);
    auto& inner = UiParts::Get<engine::ToggleGroup>(root, kSheshiTabs);
    toggle_sheshi_menzhen =
        &UiParts::BindTab(root, std::string(kSheshiTabs) + "/toggle_sheshi_menzhen", inner);
    toggle_sheshi_yaofang =
        &UiParts::BindTab(root, std::string(kSheshiTabs) + "/toggle_sheshi_yaofang", inner);

    view_sheshi = &UiParts::Child(root, "i_back/view_sheshi");
    view_bingzheng = &UiParts::Child(root, "i_back/view_bingzheng");
    view_yuangong = &UiParts::Child(root, "i_back/view_yuangong");
    view_sheshi_menzhen = &UiParts::Child(root, "i_back/view_sheshi/view_sheshi_menzhen");
    view_sheshi_yaofang = &UiParts::Child(root, "i_back/view_sheshi/view_sheshi_yaofang");
    for (const char* view :
         {"i_back/view_sheshi/view_sheshi_menzhen", "i_back/view_sheshi/view_sheshi_yaofang",
          "i_back/view_bingzheng", "i_back/view_yuangong"}) {
        UiParts::BindScroll(root, view);
    }
    trans_menzhenParent =
        &UiParts::Child(root, "i_back/view_sheshi/view_sheshi_menzhen/Viewport/Content");
    trans_yaofangParent =
        &UiParts::Child(root, "i_back/view_sheshi/view_sheshi_yaofang/Viewport/Content");
    trans_bingzhengParent = &UiParts::Child(root, "i_back/view_bingzheng/Viewport/Content");
    trans_yuangongParent = &UiParts::Child(root, "i_back/view_yuangong/Viewport/Content");
}

void ManageWindowControl::Initialize() {
    FindParts();
    CreateItem();
    ShowTopToggle(0);
    ShowSheshiToggle(0);
    // Hooked up last, so that setting up the first tabs can't reach the handlers and play a click.
    HookToggles();
}

// Builds one row per non-empty table entry; a prefab path left empty skips that tab. Rows are
// added without clearing earlier ones, so this belongs in Initialize, not in Show.
void ManageWindowControl::CreateItem() {
    const DataManager& data = DataManager::Instance();
    if (!pre_itemSheshi.empty()) {
        for (const auto& [key, levels] : data.Adorns()) {
            if (levels.empty())
                continue;
            // The first level's region places the whole group: 0 goes to the menzhen page, 1 to
            // the yaofang page, and a group with another value gets no row.
            const int region = levels.front().Region;
            engine::GameObject* parent = region == 0   ? trans_menzhenParent.get()
                                         : region == 1 ? trans_yaofangParent.get()
                                                       : nullptr;
            if (parent == nullptr)
                continue;
            engine::GameObject* row = engine::Instantiate(pre_itemSheshi, parent);
            if (auto* item = row->GetComponent<ItemSheShiControl>())
                item->SetData(levels.front().Group);
            // Each kind of row is activated after SetData, so a row from an inactive template is
            // already filled when its OnEnable refreshes it.
            row->SetActive(true);
        }
    }
    if (!pre_itemBingzheng.empty()) {
        for (const auto& [key, levels] : data.Illnesses()) {
            if (levels.empty())
                continue;
            engine::GameObject* row =
                engine::Instantiate(pre_itemBingzheng, trans_bingzhengParent.get());
            if (auto* item = row->GetComponent<ItemBingZhengControl>())
                item->SetData(levels);
            row->SetActive(true);
        }
    }
    if (!pre_itemEmployee.empty()) {
        for (const auto& [key, levels] : data.Employees()) {
            if (levels.empty())
                continue;
            engine::GameObject* row =
                engine::Instantiate(pre_itemEmployee, trans_yuangongParent.get());
            // Staff rows are reached through the IEmployeeRow interface and not a concrete class,
            // so the prefab may carry any component that implements it. The interface is a
            // separate base from Component, hence the dynamic_cast.
            for (auto* component : row->GetComponents<engine::Component>()) {
                if (auto* item = dynamic_cast<IEmployeeRow*>(component))
                    item->SetData(levels);
            }
            row->SetActive(true);
        }
    }
}

void ManageWindowControl::HookToggles() {
    // The handlers ignore the value: the group reports the toggle going off before the one
    // coming on, so the tab left shown is the selected one.
    const engine::Ref<ManageWindowControl> self(this);
    // Builds a handler for a tab number; id is copied into the inner lambda because the handler
    // outlives this call.
    const auto top = [self](int id) {
        return [self, id](bool) {
            if (!self)
                return;
            MusicControl::Instance().playSound(SoundName::ui_click);
            self->ShowTopToggle(id);
        };
    };
    toggle_sheshi->onValueChanged.AddListener(top(0));
    toggle_bingzheng->onValueChanged.AddListener(top(1));
    toggle_yuangong->onValueChanged.AddListener(top(2));
    const auto inner = [self](int id) {
        return [self, id](bool) {
            if (!self)
                return;
            // Show changes these toggles from code and sets isShow meanwhile, so the click is
            // heard for the player's own choice but not for opening the window.
            if (!self->isShow)
                MusicControl::Instance().playSound(SoundName::ui_click);
            self->ShowSheshiToggle(id);
        };
    };
    toggle_sheshi_menzhen->onValueChanged.AddListener(inner(0));
    toggle_sheshi_yaofang->onValueChanged.AddListener(inner(1));
}

// An id other than 0 to 2 hides all three views; ShowSheshiToggle likewise hides both pages for an
// id other than 0 or 1.
void ManageWindowControl::ShowTopToggle(int id) {
    SetVisible(view_sheshi, id == 0);
    SetVisible(view_bingzheng, id == 1);
    SetVisible(view_yuangong, id == 2);
}

void ManageWindowControl::ShowSheshiToggle(int id) {
    SetVisible(view_sheshi_menzhen, id == 0);
    SetVisible(view_sheshi_yaofang, id == 1);
}

void ManageWindowControl::Show() {
    WindowBase::Show();
    const int index = GameManager::currCameraStandScreenIndex();
    // With no screen to match, the page chosen last stays.
    if (index == -1)
        return;
    // Must be set before the first SetIsOn, which can call the handlers straight away, and cleared
    // after the last one, or later taps would stay silent.
    isShow = true;
    engine::Toggle* on = index == 0 ? toggle_sheshi_menzhen.get() : toggle_sheshi_yaofang.get();
    engine::Toggle* off = index == 0 ? toggle_sheshi_yaofang.get() : toggle_sheshi_menzhen.get();
    // The one coming on first: a group that allows no empty choice keeps the other off then.
    if (index == 0 || index == 1) {
        on->SetIsOn(true);
        off->SetIsOn(false);
    } else {
        toggle_sheshi_menzhen->SetIsOn(false);
        toggle_sheshi_yaofang->SetIsOn(false);
    }
    // The handlers ignore the value, so a toggle reporting that it went off shows its own page.
    // Setting the page here, after both changes, settles it: for index 0 the menzhen page ends up
    // visible whichever report came last. An index above 1 leaves both pages hidden.
    ShowSheshiToggle(index);
    isShow = false;
}

// Raises the HUD event, which the enabled staff and facility rows answer with their own Refresh,
// so this window needs no list of its rows.
void ManageWindowControl::OnEnable() {
    // Every row follows the wallet and the records from here.
    HandleManager::OnHUDModify();
}
