/*
 * Decides on staff hires and upgrades and carries them out. Check tests for an unknown group, the
 * top level, a running wait and the price, in that order, and Buy calls it again before spending
 * anything. Rows are indexed by the level being left: the row at lv holds the price, prestige and
 * wait of the step to lv + 1.
 */
#include "game/staff/StaffPurchase.h"

#include "game/config/DataManager.h"
#include "game/save/BeanManager.h"

namespace {
const Employee* RowAt(int group, int lv) {
    const std::vector<Employee>* levels = DataManager::Instance().GetEmployees(group);
    if (levels == nullptr || lv < 0 || lv >= static_cast<int>(levels->size()))
        return nullptr;
    return &(*levels)[static_cast<size_t>(lv)];
}

// Rows start at level 0, so 6 rows make level 5 the top. An unknown group gives -1.
int TopLevel(int group) {
    const std::vector<Employee>* levels = DataManager::Instance().GetEmployees(group);
    return levels != nullptr ? static_cast<int>(levels->size()) - 1 : -1;
}
}  // namespace

int64_t StaffPurchase::WaitLeft(int group, engine::DateTime now) {
    const BeanManager& beans = BeanManager::Instance();
    const EmployeeBean* bean = beans.GetAllEmployeeBean().Find(std::to_string(group));
    if (bean == nullptr)
        return 0;
    const int64_t left = (bean->cdTime - now).WholeSeconds();
    return left > 0 ? left : 0;
}

StaffPurchase::Result StaffPurchase::Check(int group, engine::DateTime now) {
    const BeanManager& beans = BeanManager::Instance();
    if (beans.GetAllEmployeeBean().Find(std::to_string(group)) == nullptr)
        return Result::NoGroup;
    const int lv = beans.GetEmployeeLv(group);
    const Employee* row = RowAt(group, lv);
    if (row == nullptr)
        return Result::NoGroup;
    if (lv >= TopLevel(group))
        return Result::TopLevel;
    // Level 0 skips the wait, so a hire is never held up by one.
    if (lv > 0 && WaitLeft(group, now) > 0)
        return Result::Waiting;
    if (beans.GetPlayerSilver() < row->UpdateCost)
        return Result::NoAcorns;
    return Result::Paid;
}

StaffPurchase::Outcome StaffPurchase::Buy(int group, engine::DateTime now) {
    Outcome outcome;
    outcome.result = Check(group, now);
    if (outcome.result != Result::Paid)
        return outcome;
    BeanManager& beans = BeanManager::Instance();
    const int lv = beans.GetEmployeeLv(group);
    const Employee& row = *RowAt(group, lv);
    // The spending comes first because it can still be refused; prestige, wait and level are then
    // unchanged.
    if (!beans.AddPlayerSilver(-static_cast<int64_t>(row.UpdateCost))) {
        outcome.result = Result::NoAcorns;
        return outcome;
    }
    if (row.PrestigeAddition > 0) {
        beans.AddPlayerPrestige(row.PrestigeAddition);
        outcome.prestige = row.PrestigeAddition;
    }
    // lv is still the level before the payment, so the step from 0 to 1 starts no wait.
    if (lv > 0)
        beans.SetEmployeeCdTime(group, now.AddMinutes(row.UpdateTime));
    // Raised last: this can bring a new hire onto the floor, and by then the price, prestige and
    // wait are settled.
    beans.SetEmployeeLv(group, lv + 1);
    outcome.reached = lv + 1;
    return outcome;
}

void StaffPurchase::ShortenWait(int group) {
    BeanManager& beans = BeanManager::Instance();
    if (beans.GetAllEmployeeBean().Find(std::to_string(group)) == nullptr)
        return;
    const EmployeeBean& bean = beans.GetEmployeeBean(group);
    // Taking the hours off an end this close to the earliest date would go below it. With 2 hours
    // configured, an end of MinValue plus 1 hour is left alone.
    const int64_t hours = DataManager::GameSettings().AdsZILiCDTime;
    // A wait that is already over (its end may be the earliest date) stays as it is.
    if (bean.cdTime < engine::DateTime::MinValue().AddHours(hours))
        return;
    beans.SetEmployeeCdTime(group, bean.cdTime.AddHours(-hours));
}
