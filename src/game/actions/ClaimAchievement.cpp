/*
 * Pays the reward an achievement group has ready. Check asks AchieveManager about the group, Apply
 * fetches the reward, records it and pays it, and Announce refreshes the HUD.
 */
#include "game/actions/ClaimAchievement.h"

#include <algorithm>
#include <vector>

#include "game/framework/HandleManager.h"
#include "game/save/BeanManager.h"
#include "game/tasks/AchieveManager.h"

ClaimAchievement::ClaimAchievement(int group) : group_(group) {}

Refusal ClaimAchievement::Check() const {
    const AchieveManager& achieve = AchieveManager::Instance();
    const std::vector<int> groups = achieve.GetAchieveGroups();
    // Tested first, so that a group not in the list is reported as unknown rather than
    // notClaimable.
    if (std::find(groups.begin(), groups.end(), group_) == groups.end()) {
        return Refusal::unknown;
    }
    return achieve.CanGetReward(group_) ? Refusal::none : Refusal::notClaimable;
}

void ClaimAchievement::Apply() {
    const auto [type, amount] = AchieveManager::Instance().GetRewarde(group_);
    reward_ = TaskReward{type, amount, false};
    // A type other than 0 or 1 is still recorded in reward_ but pays nothing here.
    if (type == 0) {
        BeanManager::Instance().AddPlayerSilver(amount);
    } else if (type == 1) {
        BeanManager::Instance().AddPlayerPrestige(amount);
    }
}

void ClaimAchievement::Announce() {
    HandleManager::OnHUDModify();
}
