/*
 * Shows one level of a facility and lets the player buy it or put it into use. ShowWindow keeps a
 * copy of the level and its group, fills the value rows and calls UpdateUI, which decides from the
 * saved progress which buttons and hints appear. Both ways of paying run BuyFacilityLevel and then
 * AfterPurchase. While enabled, the window also listens for HUD changes and refreshes itself, so a
 * change in acorns or prestige shows at once.
 */
#include "game/ui/SheShiWindowControl.h"
#include "game/framework/LanguageMananger.h"
#include "game/framework/NumberText.h"

#include <sstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actions/AdvertReward.h"
#include "game/actions/BuyFacilityLevel.h"
#include "game/boot/FrameworkInit.h"
#include "game/config/DataManager.h"
#include "game/economy/CoinThrower.h"
#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/platform/AdsPlatform.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/ui/ItemSheShiIconControl.h"
#include "game/ui/RefusalTip.h"
#include "game/ui/UIControl.h"
#include "game/ui/UiParts.h"

namespace {
constexpr const char* kLockedBuySprite = "Textures/UI/Window/button_grey";
}  // namespace

REGISTER_COMPONENT(SheShiWindowControl) {
    type.Field("str_type5", &SheShiWindowControl::str_type5)
        .Field("str_buzu", &SheShiWindowControl::str_buzu);
}

namespace {
// The ShopType text: row indices separated by commas; anything else is skipped.
std::vector<int> ShopRows(const std::string& shopType) {
    std::vector<int> rows;
    std::stringstream in(shopType);
    std::string part;
    while (std::getline(in, part, ',')) {
        // stoi throws on an empty part or a number too large for int, and that part is dropped:
        // "1,,4" gives 1 and 4. It stops at the first non-digit after a number, so "3a" counts as
        // 3. The range is checked by ShowWindow.
        try {
            rows.push_back(std::stoi(part));
        } catch (const std::exception&) {
        }
    }
    return rows;
}

// Only the visual effect of a purchase: with no thrower or no button left it does nothing, and the
// purchase stands.
void StartPrestigeBurst(const engine::Ref<engine::Button>& from, int count) {
    if (!CoinThrower::Instance || !from)
        return;
    CoinThrower::Instance->CreateIconFly(FlyResType::prestige, UiParts::CanvasPoint(*from), true,
                                         count);
}
}  // namespace

// For example, prestige 50 gives 50 / 2.2 * 100 = 2272.7, so a shortfall of up to 2272 acorns is
// covered. Calculating in double could move the limit for some values.
int64_t SheShiWindowControl::AdvertShortfallLimit(int64_t prestige) {
    const float limit = static_cast<float>(prestige) / 2.2f * 100.0f;
    return static_cast<int64_t>(limit);
}

void SheShiWindowControl::FindParts() {
    // A set t_name means the parts were found before, so this can be called from several places.
    if (t_name)
        return;
    const engine::GameObject& root = gameObject();
    i_icon = &UiParts::Get<engine::Image>(root, "i_back/i_iconBack/i_icon");
    t_name = &UiParts::Get<engine::Text>(root, "i_back/i_title/t_name");
    t_description = &UiParts::Get<engine::Text>(root, "i_back/t_description");
    item_tiaojian = &UiParts::Child(root, "i_back/item_tiaojian");
    t_tiaojian = &UiParts::Get<engine::Text>(root, "i_back/item_tiaojian/t_tiaojian");
    t_buzu = &UiParts::Get<engine::Text>(root, "i_back/t_buzu");
    bt_buy = &UiParts::Get<engine::Button>(root, "i_back/bt_buy");
    t_cost = &UiParts::Get<engine::Text>(root, "i_back/bt_buy/t_cost");
    // The colour and sprite must be read before UpdateUI first changes them. Reading them on a
    // later call could take the refusal look for the normal one.
    prestigeColor = t_tiaojian->color;
    buySprite = UiParts::On<engine::Image>(bt_buy->gameObject()).sprite;
    bt_adsBuy = &UiParts::Get<engine::Button>(root, "i_back/bt_adsBuy");
    bt_use = &UiParts::Get<engine::Button>(root, "i_back/bt_use");
    bt_using = &UiParts::Child(root, "i_back/bt_using");
    item_type.clear();
    t_value.clear();
    // The row number is both the object's suffix and the index ValueText and ShopType use, so the
    // three must stay in step.
    for (int row = 0; row < kValueRows; ++row) {
        const std::string path = "i_back/view_values/item_type" + std::to_string(row);
        item_type.emplace_back(&UiParts::Child(root, path));
        t_value.emplace_back(&UiParts::Get<engine::Text>(root, path + "/t_value"));
    }
}

void SheShiWindowControl::Initialize() {
    FindParts();
    const engine::Ref<SheShiWindowControl> self(this);
    UiParts::OnClick(*bt_buy, self, &SheShiWindowControl::Click_Buy);
    UiParts::OnClick(*bt_adsBuy, self, &SheShiWindowControl::Click_adsBuy);
    UiParts::OnClick(*bt_use, self, &SheShiWindowControl::Click_Use);
}

std::string SheShiWindowControl::ValueText(int row, const Adorn& adorn) const {
    switch (row) {
        case 0:
            return MyTools::PlusNumber(adorn.PrestigeAddition);
        case 1:
            return MyTools::PlusNumber(adorn.TipAddition);
        case 2:
            return MyTools::PlusNumber(adorn.TipMax);
        case 3:
            return MyTools::PlusNumber(adorn.OtherCost);
        case 4:
            return MyTools::PlusNumber(adorn.Output);
        // The number goes in after translation, so each language can place {0} where it likes:
        // SpeedAddition 20 gives "提高生产效率20%". A text without {0} is shown as it is.
        case 5: {
            std::string text = LanguageMananger::Tr(str_type5);
            const size_t at = text.find("{0}");
            if (at != std::string::npos)
                text.replace(at, 3, std::to_string(adorn.SpeedAddition));
            return text;
        }
        default:
            return "";
    }
}

// May be called again for another level; everything from the last one is overwritten. The window
// is shown last, once its contents are right.
void SheShiWindowControl::ShowWindow(const Adorn& adorn, const AdornBean& adornBean) {
    FindParts();
    data = adorn;
    groupId = adornBean.groupId;
    i_icon->SetSprite(ItemSheShiIconControl::IconPath(adorn));
    // Every row is filled but hidden; the level's ShopType then turns on the ones that apply. With
    // "0,5,9", rows 0 and 5 appear and 9 is ignored.
    for (size_t row = 0; row < item_type.size(); ++row) {
        item_type[row]->SetActive(false);
        if (row < t_value.size())
            t_value[row]->SetText(ValueText(static_cast<int>(row), adorn));
    }
    for (const int row : ShopRows(adorn.ShopType)) {
        if (row >= 0 && static_cast<size_t>(row) < item_type.size())
            item_type[static_cast<size_t>(row)]->SetActive(true);
    }
    UpdateUI();
    Show();
}

bool SheShiWindowControl::Bought() const {
    return BeanManager::Instance().GetAdornLvUnlock(groupId, data.Level);
}

// Works everything out afresh from data, groupId and the saved progress, so it can run at any time
// after ShowWindow. Each part is set both ways, because the window is reused and may still carry
// the look of another level.
void SheShiWindowControl::UpdateUI() {
    FindParts();
    const BeanManager& beans = BeanManager::Instance();
    t_name->SetText(data.Name1);
    t_description->SetText(data.Description);
    t_tiaojian->SetText(MyTools::ShortNumber(data.PrestigeClaim));
    t_cost->SetText(MyTools::ShortNumber(data.NormalUnlockCost));

    const bool bought = Bought();
    UiParts::SetShown(bt_buy, !bought);
    UiParts::SetShown(&t_buzu->gameObject(), false);
    UiParts::SetShown(bt_adsBuy, false);
    const int64_t silver = beans.GetPlayerSilver();
    const int64_t prestige = beans.GetPlayerPrestige();
    // With a cost of 5000 and 3800 acorns, the hint names a shortfall of 1200. At prestige 50 that
    // is within the advert's limit of 2272, so the advert button appears too, provided prestige is
    // above OpenBuzu and not below PrestigeClaim.
    if (!bought && silver < data.NormalUnlockCost) {
        const int64_t shortfall = data.NormalUnlockCost - silver;
        t_buzu->SetText(LanguageMananger::Tr(str_buzu) + MyTools::GroupedNumber(shortfall));
        UiParts::SetShown(&t_buzu->gameObject(), true);
        if (shortfall <= AdvertShortfallLimit(prestige) &&
            prestige > DataManager::GameSettings().OpenBuzu && prestige >= data.PrestigeClaim) {
            UiParts::SetShown(bt_adsBuy, true);
            AdsPlatform::SetAdButtonState(*bt_adsBuy, AdsPlatform::PAGE_ADORN);
        }
    }
    UiParts::SetShown(item_tiaojian.get(), !bought && data.PrestigeClaim > 0);
    // Lacking prestige shows before the tap: the requirement in the refusal colour on a grey
    // button (the tap still explains it).
    const bool lowPrestige = prestige < data.PrestigeClaim;
    t_tiaojian->color = lowPrestige ? UiParts::kLackOnLight : prestigeColor;
    UiParts::On<engine::Image>(bt_buy->gameObject())
        .SetSprite(lowPrestige ? kLockedBuySprite : buySprite);
    // Of buy, use and using, exactly one shows: buy until the level is bought, then use or using
    // depending on the group's selected level.
    const bool inUse = beans.GetAdornBean(groupId).selectId == data.Level;
    UiParts::SetShown(bt_use, bought && !inUse);
    UiParts::SetShown(bt_using.get(), bought && inUse);
}

// BuyFacilityLevel decides whether the purchase may happen; on a refusal nothing changes here
// except for a possible tip. Only this way of paying moves the guide on.
void SheShiWindowControl::Click_Buy() {
    if (!RefusalTip::WentAhead(BuyFacilityLevel(groupId, data.Level).Run()))
        return;
    ++RunState::Instance().windows.facilityLevels;
    StartPrestigeBurst(bt_buy, data.PrestigeAddition);
    AfterPurchase();
    GuideManager::NextStepGuide();
}

void SheShiWindowControl::Click_adsBuy() {
    // By the time the advert ends, the window may show another level or be gone, so the purchase
    // works from these copies.
    const Adorn level = data;
    const int group = groupId;
    const engine::Ref<SheShiWindowControl> self(this);
    AdsPlatform::ShowRewardedAdvert(AdsPlatform::PAGE_ADORN, [self, level, group] {
        if (BuyFacilityLevel(group, level.Level, BuyFacilityLevel::Payment::advert).Run() !=
            Refusal::none) {
            // Bought meanwhile: the acorns stay; the advert still counts.
            AdvertReward(AdsType::chajia, nullptr).Run();
            return;
        }
        ++RunState::Instance().windows.facilityLevels;
        if (self)
            StartPrestigeBurst(self->bt_buy, level.PrestigeAddition);
        // AfterPurchase refreshes whatever level the window holds now, so it runs only if that is
        // still the one just bought.
        if (self && self->groupId == group && self->data.Level == level.Level)
            self->AfterPurchase();
    });
}

// The HUD notice also comes back to this window through its own subscription while it is enabled.
void SheShiWindowControl::AfterPurchase() {
    UpdateUI();
    HandleManager::OnHUDModify();
}

void SheShiWindowControl::Click_Use() {
    // The selection is stored before UpdateUI, which reads it back to switch from use to using.
    BeanManager::Instance().SetSelectAdorn(groupId, data.Level);
    UpdateUI();
    FrameworkInit::CloseAllWindows();
}

void SheShiWindowControl::OnEnable() {
    hudModifyId_ =
        HandleManager::SubscribeHUDModify([self = engine::Ref<SheShiWindowControl>(this)] {
            // A groupId of 0 means no facility has been given yet, so there is nothing to refresh.
            if (self && self->groupId != 0)
                self->UpdateUI();
        });
}

// A disabled window gets no refreshes; the next ShowWindow brings it up to date.
void SheShiWindowControl::OnDisable() {
    HandleManager::UnsubscribeHUDModify(hudModifyId_);
    hudModifyId_ = 0;
}
