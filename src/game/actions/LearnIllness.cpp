/*
 * Raises an illness by one level, with cost and required prestige taken from the row of the level
 * it has now. CurrentRow follows the saved level, so its answer changes once Apply has stored the
 * new one.
 */
#include "game/actions/LearnIllness.h"

#include <cstdint>

#include "game/config/DataManager.h"
#include "game/framework/HandleManager.h"
#include "game/save/BeanManager.h"

LearnIllness::LearnIllness(int group) : group_(group) {}

const Illness* LearnIllness::CurrentRow() const {
    const int lv = BeanManager::Instance().GetIllnessLv(group_);
    return lv < 0 ? nullptr : DataManager::Instance().GetIllness(group_, lv);
}

Refusal LearnIllness::Check() const {
    const BeanManager& beans = BeanManager::Instance();
    const auto* levels = DataManager::Instance().GetIllness(group_);
    const Illness* row = CurrentRow();
    if (levels == nullptr || row == nullptr) {
        return Refusal::unknown;
    }
    // With four rows, level 2 can rise to 3, but level 3 gives 4 >= 4 and is refused.
    if (static_cast<size_t>(beans.GetIllnessLv(group_)) + 1 >= levels->size()) {
        return Refusal::topLevel;
    }
    // Prestige is only compared, not spent; Apply takes acorns alone.
    if (beans.GetPlayerPrestige() < row->PrestigeClaim) {
        return Refusal::lowPrestige;
    }
    if (beans.GetPlayerSilver() < row->UnlockCost) {
        return Refusal::lowAcorns;
    }
    return Refusal::none;
}

void LearnIllness::Apply() {
    BeanManager& beans = BeanManager::Instance();
    const int lv = beans.GetIllnessLv(group_);
    // Must come before SetIllnessLv, or the next level's cost would be charged.
    beans.AddPlayerSilver(-static_cast<int64_t>(CurrentRow()->UnlockCost));
    beans.SetIllnessLv(group_, lv + 1);
}

void LearnIllness::Announce() {
    HandleManager::OnHUDModify();
}
