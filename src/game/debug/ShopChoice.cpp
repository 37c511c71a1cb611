/*
 * Picks the next thing for the bot to buy. Best lists what the wallet can pay for now, and
 * ByAdvert lists facility levels that are a little too dear; both hand their list to Pick, which
 * takes the purchase the main task asks for if it is listed, else the cheapest. In a choice, the
 * level is a facility's position, or the level an illness or staff group has before the purchase.
 * Both entry points need the save store and the tables, and give nothing without them.
 */
#include "game/debug/ShopChoice.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/actions/BuyStaffLevel.h"
#include "game/config/DataManager.h"
#include "game/save/BeanManager.h"
#include "game/save/TaskType.h"
#include "game/ui/SheShiWindowControl.h"

namespace {

// Facility tabs of the management window.
constexpr int kLastRegion = 1;

// Facility levels not owned whose prestige claim is met and that `payable` accepts.
template <typename Payable>
void AddFacilities(std::vector<ShopChoice>& choices, Payable payable) {
    const BeanManager& store = BeanManager::Instance();
    const DataManager& tables = DataManager::Instance();
    const int64_t prestige = store.GetPlayerPrestige();
    for (const auto& [key, levels] : tables.Adorns()) {
        // A facility without a save record is passed over, and so is one whose first row belongs
        // to another tab.
        const AdornBean* bean = store.AdornBeans().Find(key);
        if (bean == nullptr || levels.empty() || levels.front().Region < 0 ||
            levels.front().Region > kLastRegion)
            continue;
        for (size_t i = 0; i < levels.size(); ++i) {
            const Adorn& a = levels[i];
            // Positions beyond the end of the saved list count as not owned: with {1, 0} saved and
            // three rows in the table, positions 1 and 2 are both candidates.
            const bool owned = i < bean->lockStatus.size() && bean->lockStatus[i] == 1;
            // A row with a negative cost is never offered. Each position is judged by itself, so a
            // later one can be listed while an earlier one is still not owned.
            if (owned || a.NormalUnlockCost < 0 || a.PrestigeClaim > prestige ||
                !payable(a.NormalUnlockCost))
                continue;
            choices.push_back({false, false, a.Group, static_cast<int>(i), levels.front().Region,
                               a.NormalUnlockCost});
        }
    }
}

std::vector<ShopChoice> Affordable() {
    const BeanManager& store = BeanManager::Instance();
    const DataManager& tables = DataManager::Instance();
    const int64_t acorns = store.GetPlayerSilver();
    const int64_t prestige = store.GetPlayerPrestige();
    std::vector<ShopChoice> choices;
    // A price equal to the wallet is still affordable.
    AddFacilities(choices, [acorns](int64_t price) { return price <= acorns; });
    for (const auto& [key, levels] : tables.Illnesses()) {
        if (levels.empty())
            continue;
        const int lv = store.GetIllnessLv(levels.front().Group);
        // The last row has no level after it: with five rows, levels 0 to 3 can go up and 4 is the
        // top. The test also keeps the index below in range.
        if (lv < 0 || lv >= static_cast<int>(levels.size()) - 1)
            continue;
        // The row of the present level holds the price and the prestige claim for reaching the
        // next one.
        const Illness& row = levels[static_cast<size_t>(lv)];
        if (row.UnlockCost > acorns || row.PrestigeClaim > prestige)
            continue;
        choices.push_back({true, false, row.Group, lv, 0, row.UnlockCost});
    }
    for (const auto& [key, levels] : tables.Employees()) {
        if (levels.empty())
            continue;
        const int group = levels.front().Group;
        // The conditions for staff are left to the purchase action's own check, so they are not
        // repeated here.
        if (BuyStaffLevel(group).Check() != Refusal::none)
            continue;
        const int lv = store.GetEmployeeLv(group);
        choices.push_back({false, true, group, lv, 0, levels[static_cast<size_t>(lv)].UpdateCost});
    }
    return choices;
}

// The purchase the current main task asks for: a facility level ("group,level", type 1), an
// illness level ("group,level", type 2; the level to reach) or a staff level (type 4, the
// same).
std::optional<ShopChoice> MainTaskWish() {
    const BeanManager& store = BeanManager::Instance();
    const DataManager& tables = DataManager::Instance();
    const int current = store.GetCurrentMainTask();
    // The current task is an index into the table; outside it there is no task to serve.
    if (current < 0 || current >= static_cast<int>(tables.MainTasks().size()))
        return std::nullopt;
    const MainTask& task = tables.MainTasks()[static_cast<size_t>(current)];
    int group = 0;
    int level = 0;
    // Both numbers must be there: "12,3" gives group 12 and level 3, while "12" alone gives no
    // wish.
    if (std::sscanf(task.Finished.c_str(), "%d,%d", &group, &level) != 2)
        return std::nullopt;
    if (task.FinishedType == "1")
        return ShopChoice{false, false, group, level, 0, 0};
    // The task names the level to reach and a choice holds the level before it, so "5,3" becomes
    // group 5 at level 2, which is how Affordable lists that step. A facility's level is a
    // position and is used unchanged.
    if (task.FinishedType == "2")
        return ShopChoice{true, false, group, level - 1, 0, 0};
    if (task.FinishedType == std::to_string(static_cast<int>(TaskType::EMPLOYEE)))
        return ShopChoice{false, true, group, level - 1, 0, 0};
    return std::nullopt;
}

// The main task's purchase among the choices, else the cheapest of them.
std::optional<ShopChoice> Pick(const std::vector<ShopChoice>& choices) {
    // The wish only counts if it is among the choices; one that cannot be paid for yet does not
    // hold up other purchases.
    if (const auto wish = MainTaskWish()) {
        for (const ShopChoice& c : choices) {
            if (c.illness == wish->illness && c.staff == wish->staff && c.group == wish->group &&
                c.level == wish->level) {
                // Copies the listed choice and not the wish, whose region and price are only
                // zeros.
                ShopChoice task = c;
                task.mainTask = true;
                return task;
            }
        }
    }
    const ShopChoice* best = nullptr;
    for (const ShopChoice& c : choices) {
        // Strictly less, so the earlier of two equal prices wins. As Affordable lists them,
        // facilities come before illnesses and illnesses before staff.
        if (best == nullptr || c.price < best->price)
            best = &c;
    }
    return best != nullptr ? std::optional<ShopChoice>(*best) : std::nullopt;
}

}  // namespace

std::optional<ShopChoice> ShopChoice::Best() {
    if (!BeanManager::HasInstance() || !DataManager::HasInstance())
        return std::nullopt;
    return Pick(Affordable());
}

std::optional<ShopChoice> ShopChoice::ByAdvert() {
    if (!BeanManager::HasInstance() || !DataManager::HasInstance())
        return std::nullopt;
    const BeanManager& store = BeanManager::Instance();
    const int64_t acorns = store.GetPlayerSilver();
    const int64_t prestige = store.GetPlayerPrestige();
    // The prestige must be above the setting; exactly at it there is still no advert choice.
    if (prestige <= DataManager::GameSettings().OpenBuzu)
        return std::nullopt;
    const int64_t limit = SheShiWindowControl::AdvertShortfallLimit(prestige);
    std::vector<ShopChoice> choices;
    AddFacilities(choices, [acorns, limit](int64_t price) {
        // With 1000 acorns and a limit of 300, prices from 1001 to 1300 pass. A price of 1000 or
        // less can be paid outright and is left to Best.
        return price > acorns && price - acorns <= limit;
    });
    // Only facilities are listed here, so a main task that asks for an illness or staff level
    // finds no match and the cheapest is taken.
    auto choice = Pick(choices);
    if (choice)
        choice->advert = true;
    return choice;
}
