/*
 * Shows a facility group as a name, a strip of level icons and a description that can be folded
 * out. SetData looks up the group's levels and creates an icon for each; the two buttons share one
 * handler that flips isShowMore, and Refresh derives the buttons, the text and the row height from
 * that flag.
 */
#include "game/ui/ItemSheShiControl.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/DataManager.h"
#include "game/framework/HandleManager.h"
#include "game/save/BeanManager.h"
#include "game/ui/ItemSheShiIconControl.h"
#include "game/ui/UiParts.h"

REGISTER_COMPONENT(ItemSheShiControl) {
    type.Field("pre_item", &ItemSheShiControl::pre_item);
}

void ItemSheShiControl::Awake() {
    FindParts();
}

void ItemSheShiControl::FindParts() {
    // Besides saving the search, this keeps the click listeners from being added twice, which
    // would flip the row open and shut in one tap, and keeps closedHeight_ from being measured on
    // an open row.
    if (t_itemName)
        return;
    const engine::GameObject& root = gameObject();
    t_itemName = &UiParts::Get<engine::Text>(root, "t_itemName");
    t_more = &UiParts::Get<engine::Text>(root, "t_more");
    switch_more = &UiParts::Child(root, "switch_more");
    switch_back = &UiParts::Child(root, "switch_back");
    view_icons = &UiParts::Child(root, "view_icons");
    for (engine::GameObject* button : {switch_more.get(), switch_back.get()}) {
        UiParts::On<engine::Button>(*button).onClick.AddListener(
            [self = engine::Ref<ItemSheShiControl>(this)] {
                if (self)
                    self->Click_showMore();
            });
    }
    if (auto* rect = GetComponent<engine::RectTransform>())
        closedHeight_ = rect->size().y;
}

// Meant to run once per row: icons are added to view_icons without clearing those already there.
// An unknown group gives an empty list and so no icons.
void ItemSheShiControl::SetData(int group) {
    FindParts();
    groupId = group;
    const std::vector<Adorn>* levels = DataManager::Instance().GetAdorns(group);
    datas = levels != nullptr ? *levels : std::vector<Adorn>{};
    const AdornBean& bean = BeanManager::Instance().GetAdornBean(group);
    if (!datas.empty())
        t_itemName->SetText(datas.front().Name);
    for (const Adorn& level : datas) {
        engine::GameObject* icon = engine::Instantiate(pre_item, view_icons.get());
        if (auto* control = icon->GetComponent<ItemSheShiIconControl>())
            control->SetData(level, bean);
        // Activated after SetData, so an icon from an inactive template has its data when its
        // OnEnable runs.
        icon->SetActive(true);
    }
    Refresh();
}

void ItemSheShiControl::Click_showMore() {
    isShowMore = !isShowMore;
    Refresh();
}

void ItemSheShiControl::Refresh() {
    FindParts();
    switch_more->SetActive(!isShowMore);
    switch_back->SetActive(isShowMore);
    t_more->gameObject().SetActive(isShowMore);
    if (isShowMore && !datas.empty())
        t_more->SetText(datas.front().Description);
    // Computed from the closed height, not the current one, so repeated refreshes don't add up: a
    // closed height of 200 gives 290 when open, however often this runs.
    if (auto* rect = GetComponent<engine::RectTransform>())
        rect->SetSize(1, closedHeight_ + (isShowMore ? kMoreHeight : 0));
}

void ItemSheShiControl::OnEnable() {
    Refresh();
    hudModifyId_ = HandleManager::SubscribeHUDModify([self = engine::Ref<ItemSheShiControl>(this)] {
        if (self)
            self->Refresh();
    });
}

void ItemSheShiControl::OnDisable() {
    HandleManager::UnsubscribeHUDModify(hudModifyId_);
    hudModifyId_ = 0;
}
