/*
 * Draws one illness row as locked, upgradable or complete, and opens the illness window on a tap.
 * SetData stores the level rows and takes the group id from the first; Refresh then reads the
 * level from BeanManager, and runs again on enabling and on each HUD change notice. Click_Item
 * passes the same rows and the saved record to BingZhengWindowControl, which does the buying.
 */
#include "game/ui/ItemBingZhengControl.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/HandleManager.h"
#include "game/framework/NumberText.h"
#include "game/save/BeanManager.h"
#include "game/ui/BingZhengWindowControl.h"
#include "game/ui/UIControl.h"
#include "game/ui/UiParts.h"

REGISTER_COMPONENT(ItemBingZhengControl) {}

void ItemBingZhengControl::Awake() {
    FindParts();
    UiParts::On<engine::Button>(gameObject())
        .onClick.AddListener([self = engine::Ref<ItemBingZhengControl>(this)] {
            if (self)
                self->Click_Item();
        });
}

void ItemBingZhengControl::FindParts() {
    if (t_name)
        return;
    const engine::GameObject& root = gameObject();
    i_illnessIcon = &UiParts::Get<engine::Image>(root, "i_illnessIcon");
    t_name = &UiParts::Get<engine::Text>(root, "t_name");
    view_lock = &UiParts::Child(root, "view_lock");
    t_cost = &UiParts::Get<engine::Text>(root, "view_lock/t_cost");
    view_unlock = &UiParts::Child(root, "view_unlock");
    obj_upgrade = &UiParts::Child(root, "view_unlock/obj_upgrade");
    obj_done = &UiParts::Child(root, "view_unlock/obj_done");
}

void ItemBingZhengControl::SetData(const std::vector<Illness>& illness) {
    // Looked up here too, since the rows may arrive before Awake has run; a second call returns at
    // once.
    FindParts();
    datas = illness;
    if (datas.empty())
        return;
    groupId = datas.front().Group;
    t_name->SetText(datas.front().Name);
    Refresh();
}

void ItemBingZhengControl::Refresh() {
    if (datas.empty())
        return;
    // This level is not clamped, so the tests below use ranges: with 5 rows, levels 1 to 3 show
    // the upgrade mark and 4 or more the done mark.
    const int lv = BeanManager::Instance().GetIllnessBean(groupId).lv;
    const int n = static_cast<int>(datas.size());
    view_lock->SetActive(lv == 0);
    view_unlock->SetActive(lv > 0);
    if (lv == 0) {
        i_illnessIcon->grey = true;
        t_cost->SetText(MyTools::ShortNumber(datas.front().UnlockCost));
    } else {
        i_illnessIcon->grey = false;
        obj_upgrade->SetActive(lv < n - 1);
        obj_done->SetActive(lv >= n - 1);
    }
    i_illnessIcon->SetSprite(BingZhengWindowControl::IconOf(groupId));
}

void ItemBingZhengControl::Click_Item() {
    if (datas.empty())
        return;
    if (auto* window = UIControl::GetWindow<BingZhengWindowControl>("p_bingzhengInfor"))
        window->ShowWindow(datas, BeanManager::Instance().GetIllnessBean(groupId));
}

void ItemBingZhengControl::OnEnable() {
    // The row is not notified while disabled, so it redraws on enabling; without data yet, Refresh
    // returns at once.
    Refresh();
    hudModifyId_ =
        HandleManager::SubscribeHUDModify([self = engine::Ref<ItemBingZhengControl>(this)] {
            if (self)
                self->Refresh();
        });
}

void ItemBingZhengControl::OnDisable() {
    HandleManager::UnsubscribeHUDModify(hudModifyId_);
    hudModifyId_ = 0;
}
