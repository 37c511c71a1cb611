/*
 * Sells one facility level for acorns or for a watched advert. Check finds the level's table row
 * and the group's save record, then tests ownership and, for acorns only, prestige and price.
 * Apply relies on that result when it dereferences the row, and Announce tells the views once the
 * purchase is committed.
 */
#include "game/actions/BuyFacilityLevel.h"

#include <algorithm>
#include <cstdint>

#include "game/config/DataManager.h"
#include "game/framework/HandleManager.h"
#include "game/platform/AdsPlatform.h"
#include "game/save/BeanManager.h"

BuyFacilityLevel::BuyFacilityLevel(int group, int position, Payment payment)
    : group_(group), position_(position), payment_(payment) {}

const Adorn* BuyFacilityLevel::Level() const {
    return DataManager::Instance().GetAdorn(group_, position_);
}

Refusal BuyFacilityLevel::Check() const {
    const BeanManager& beans = BeanManager::Instance();
    const Adorn* level = Level();
    if (level == nullptr || beans.AdornBeans().Find(std::to_string(group_)) == nullptr) {
        return Refusal::unknown;
    }
    if (beans.GetAdornLvUnlock(group_, position_)) {
        return Refusal::owned;
    }
    // The advert was offered under its own conditions; once watched, it buys.
    if (payment_ == Payment::acorns) {
        if (beans.GetPlayerPrestige() < level->PrestigeClaim) {
            return Refusal::lowPrestige;
        }
        // A free level's cost of -1 passes even with an empty wallet, since 0 < -1 is false.
        if (beans.GetPlayerSilver() < level->NormalUnlockCost) {
            return Refusal::lowAcorns;
        }
    }
    return Refusal::none;
}

void BuyFacilityLevel::Apply() {
    BeanManager& beans = BeanManager::Instance();
    const Adorn& level = *Level();
    // A level marked free (-1) costs nothing rather than paying the player.
    const int64_t price = payment_ == Payment::acorns ? std::max<int64_t>(level.NormalUnlockCost, 0)
                                                      : beans.GetPlayerSilver();
    // An advert's price is the whole balance, so a player with 300 acorns gets -300 added and ends
    // at 0.
    beans.AddPlayerSilver(-price);
    beans.SetAdornStatus(group_, position_);
    beans.AddPlayerPrestige(level.PrestigeAddition);
    if (payment_ == Payment::advert) {
        AdsPlatform::OnAdsFinishCall(AdsType::chajia);
    }
}

void BuyFacilityLevel::Announce() {
    HandleManager::OnAdornBought(group_, position_);
    HandleManager::OnHUDModify();
}
