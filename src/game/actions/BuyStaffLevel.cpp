/*
 * Raises a staff group by one level, and shortens the wait between such raises. Both actions work
 * on the group's save record: its level picks the table row that gives cost, prestige and waiting
 * time, and its cdTime is when the wait ends. WaitLeft turns that end into seconds for both Check
 * methods, so they agree on whether a wait is running.
 */
#include "game/actions/BuyStaffLevel.h"

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/config/DataManager.h"
#include "game/framework/HandleManager.h"
#include "game/save/BeanManager.h"

namespace {
const EmployeeBean* BeanOf(int group) {
    return BeanManager::Instance().GetAllEmployeeBean().Find(std::to_string(group));
}

// The row of the group's current level, or null when the group or its level is unknown.
const Employee* CurrentRow(int group) {
    const EmployeeBean* bean = BeanOf(group);
    return bean != nullptr ? DataManager::Instance().GetEmployee(group, bean->lv) : nullptr;
}
}  // namespace

BuyStaffLevel::BuyStaffLevel(int group) : group_(group) {}

int64_t BuyStaffLevel::WaitLeft(int group, engine::DateTime now) {
    const EmployeeBean* bean = BeanOf(group);
    if (bean == nullptr)
        return 0;
    // The difference is negative once the end has passed, and is then reported as 0.
    const int64_t left = (bean->cdTime - now).WholeSeconds();
    return left > 0 ? left : 0;
}

Refusal BuyStaffLevel::Check() const {
    const std::vector<Employee>* levels = DataManager::Instance().GetEmployees(group_);
    const Employee* row = CurrentRow(group_);
    if (levels == nullptr || row == nullptr)
        return Refusal::unknown;
    // A row was found, so the group has a record and BeanOf is not null here.
    const int lv = BeanOf(group_)->lv;
    // Levels count from 0: with five rows, level 3 can still rise to 4, while level 4 gives 5 >= 5
    // and is refused.
    if (static_cast<size_t>(lv) + 1 >= levels->size())
        return Refusal::topLevel;
    // Level 0 is a hire, which no wait holds back.
    if (lv > 0 && WaitLeft(group_, engine::Clock::Now()) > 0)
        return Refusal::waiting;
    if (BeanManager::Instance().GetPlayerSilver() < row->UpdateCost)
        return Refusal::lowAcorns;
    return Refusal::none;
}

int BuyStaffLevel::Prestige() const {
    const Employee* row = CurrentRow(group_);
    return row != nullptr && row->PrestigeAddition > 0 ? row->PrestigeAddition : 0;
}

void BuyStaffLevel::Apply() {
    BeanManager& beans = BeanManager::Instance();
    const Employee& row = *CurrentRow(group_);
    // Read before the level is raised below; the wait and the new level both depend on the old
    // value.
    const int lv = beans.GetEmployeeLv(group_);
    beans.AddPlayerSilver(-static_cast<int64_t>(row.UpdateCost));
    if (row.PrestigeAddition > 0)
        beans.AddPlayerPrestige(row.PrestigeAddition);
    // The hire from level 0 starts no wait, so the first upgrade can follow at once.
    if (lv > 0)
        beans.SetEmployeeCdTime(group_, engine::Clock::Now().AddMinutes(row.UpdateTime));
    beans.SetEmployeeLv(group_, lv + 1);
}

void BuyStaffLevel::Announce() {
    HandleManager::OnHUDModify();
}

ShortenStaffWait::ShortenStaffWait(int group) : group_(group) {}

Refusal ShortenStaffWait::Check() const {
    // A wait already over (its end may be the earliest date) is left as it is.
    return BuyStaffLevel::WaitLeft(group_, engine::Clock::Now()) > 0 ? Refusal::none
                                                                     : Refusal::unknown;
}

void ShortenStaffWait::Apply() {
    BeanManager& beans = BeanManager::Instance();
    const EmployeeBean& bean = beans.GetEmployeeBean(group_);
    // The end moves back from its old value, not from now; if it lands in the past, WaitLeft gives
    // 0.
    beans.SetEmployeeCdTime(group_,
                            bean.cdTime.AddHours(-DataManager::GameSettings().AdsZILiCDTime));
}

void ShortenStaffWait::Announce() {
    HandleManager::OnHUDModify();
}
