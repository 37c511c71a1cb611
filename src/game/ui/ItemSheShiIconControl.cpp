/*
 * Draws one facility level as locked with its price, or as unlocked with a mark for whether it is
 * in use. SetData stores the level and Refresh compares it with the saved records and the player's
 * prestige and silver, again on each HUD change while enabled. A tap passes the level to the
 * facility window and moves the guide on.
 */
#include "game/ui/ItemSheShiIconControl.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/framework/NumberText.h"
#include "game/save/BeanManager.h"
#include "game/ui/SheShiWindowControl.h"
#include "game/ui/UIControl.h"
#include "game/ui/UiParts.h"

REGISTER_COMPONENT(ItemSheShiIconControl) {}

namespace {
constexpr int kDeskGroup = 100;
constexpr int kMachineGroup = 2000;
constexpr const char* kPrestigeIcon = "Textures/Catalogue/Currency/prestige";
}  // namespace

std::string ItemSheShiIconControl::IconPath(const Adorn& adorn) {
    return adorn.Icon + "_" + std::to_string(adorn.Level);
}

void ItemSheShiIconControl::Awake() {
    FindParts();
    UiParts::On<engine::Button>(gameObject())
        .onClick.AddListener([self = engine::Ref<ItemSheShiIconControl>(this)] {
            if (self)
                self->Click_Item();
        });
}

void ItemSheShiIconControl::FindParts() {
    if (i_icon)
        return;
    const engine::GameObject& root = gameObject();
    i_icon = &UiParts::Get<engine::Image>(root, "i_icon");
    i_currencyIcon = &UiParts::Get<engine::Image>(root, "view_cost/i_currencyIcon");
    t_cost = &UiParts::Get<engine::Text>(root, "view_cost/t_cost");
    // The colour and sprite are read before Refresh first overwrites them; they are what it puts
    // back once nothing is lacking.
    costColor = t_cost->color;
    currencySprite = i_currencyIcon->sprite;
    i_selectBox = &UiParts::Child(root, "i_selectBox");
    i_select = &UiParts::Child(root, "ob_unlock/i_select");
    i_unselect = &UiParts::Child(root, "ob_unlock/i_unselect");
    ob_lock = &UiParts::Child(root, "ob_lock");
    ob_unlock = &UiParts::Child(root, "ob_unlock");
}

// The record passed in goes unused: Refresh fetches the current one, so later changes of the level
// in use show too.
void ItemSheShiIconControl::SetData(const Adorn& adorn, const AdornBean&) {
    FindParts();
    data = adorn;
    hasData = true;
    i_icon->SetSprite(IconPath(adorn));
    Refresh();
}

void ItemSheShiIconControl::Refresh() {
    // Without data the parts may not have been found either, so this check also guards the
    // dereferences below.
    if (!hasData)
        return;
    const BeanManager& beans = BeanManager::Instance();
    ob_lock->SetActive(false);
    ob_unlock->SetActive(false);
    engine::GameObject* costBox = t_cost->gameObject().parent();
    if (beans.GetAdornLvUnlock(data.Group, data.Level)) {
        costBox->SetActive(false);
        ob_unlock->SetActive(true);
        const bool inUse = beans.GetAdornBean(data.Group).selectId == data.Level;
        i_selectBox->SetActive(inUse);
        i_select->SetActive(inUse);
        i_unselect->SetActive(!inUse);
    } else {
        costBox->SetActive(true);
        i_selectBox->SetActive(false);
        // The lack shows before the tap: the prestige still needed, else a price out of reach.
        const bool lowPrestige = beans.GetPlayerPrestige() < data.PrestigeClaim;
        const bool lowAcorns = beans.GetPlayerSilver() < data.NormalUnlockCost;
        // Missing prestige takes precedence over missing silver. With a claim of 50 and a cost of
        // 300, a player with 30 prestige sees 50 beside the prestige icon; at exactly 50 the claim
        // is met and the cost of 300 is shown instead.
        i_currencyIcon->SetSprite(lowPrestige ? kPrestigeIcon : currencySprite);
        t_cost->SetText(
            MyTools::ShortNumber(lowPrestige ? data.PrestigeClaim : data.NormalUnlockCost));
        // Either lack colours the number, so a price in the template's colour means that both
        // conditions are met.
        t_cost->color = lowPrestige || lowAcorns ? UiParts::kLackOnDark : costColor;
        ob_lock->SetActive(true);
    }
}

void ItemSheShiIconControl::OnEnable() {
    Refresh();
    hudModifyId_ =
        HandleManager::SubscribeHUDModify([self = engine::Ref<ItemSheShiIconControl>(this)] {
            if (self)
                self->Refresh();
        });
    // While the guide runs, the level 0 icons of these two groups hand it their objects. The group
    // comes from data, so SetData has to run before the icon is enabled for this to happen.
    if (hasData && GuideManager::isDoGuide && GuideManager::instance && data.Level == 0) {
        if (data.Group == kDeskGroup)
            GuideManager::instance->trans_zhenliaotai = &gameObject();
        else if (data.Group == kMachineGroup)
            GuideManager::instance->trans_adornMachine = &gameObject();
    }
}

void ItemSheShiIconControl::OnDisable() {
    HandleManager::UnsubscribeHUDModify(hudModifyId_);
    hudModifyId_ = 0;
}

void ItemSheShiIconControl::Click_Item() {
    if (!hasData)
        return;
    if (auto* window = UIControl::GetWindow<SheShiWindowControl>("p_sheshi"))
        window->ShowWindow(data, BeanManager::Instance().GetAdornBean(data.Group));
    // The guide moves on even if the window was not found, but not for an icon without data.
    GuideManager::NextStepGuide();
}
