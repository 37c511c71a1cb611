// The task and achievement progress each notification kind stands for. The event hub calls
// these rows through the slot it owns, so it names neither the save store nor the tasks.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/framework/HandleManager.h"
#include "game/save/BeanManager.h"
#include "game/save/TaskType.h"
#include "game/tasks/AchieveManager.h"

namespace {

// An amount beyond the 32-bit range counts as the range's end.
int Saturated(int64_t amount) {
    return static_cast<int>(std::clamp<int64_t>(amount, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

int PrestigeTotal() {
    return Saturated(BeanManager::Instance().GetPlayerPrestige());
}

void Apply(Notify kind, const NotifyData& data) {
    // Only the rows that touch the store create it.
    const auto store = []() -> BeanManager& { return BeanManager::Instance(); };
    switch (kind) {
        case Notify::Junk:
            store().AddDailyTaskFinishValue(1, 1);
            AchieveManager::Instance().UpdateAchieve(600, 1);
            break;
        case Notify::GetOutThief:
            store().AddDailyTaskFinishValue(4, 1);
            AchieveManager::Instance().UpdateAchieve(800, 1);
            break;
        case Notify::GetOutBully:
            store().AddDailyTaskFinishValue(3, 1);
            AchieveManager::Instance().UpdateAchieve(700, 1);
            break;
        case Notify::ShouQian:
            store().AddDailyTaskFinishValue(5, Saturated(data.amount));
            AchieveManager::Instance().UpdateAchieve(400, 1);
            break;
        case Notify::Prestige:
            AchieveManager::Instance().UpdateAchieve(1000, PrestigeTotal(), true);
            break;
        case Notify::ClickAdvertise:
            store().AddDailyTaskFinishValue(6, 1);
            store().AddMainTaskProgress(1, TaskType::ADVERTISE);
            AchieveManager::Instance().UpdateAchieve(100, 1);
            break;
        case Notify::KanbingFinish:
            store().AddDailyTaskFinishValue(7, 1);
            store().AddDailyTaskFinishValue(8, 1, data.group);
            AchieveManager::Instance().UpdateAchieve(900, 1);
            break;
        case Notify::UnlockAdorn:
            AchieveManager::Instance().UpdateAchieve(200, 1);
            break;
        case Notify::UnlockNewCustomer:
            AchieveManager::Instance().UpdateAchieve(300, 1);
            break;
        case Notify::UnlockSpecAdorn:
            store().AddMainTaskProgress(-1, TaskType::ADORN);
            break;
        case Notify::UpgradeEmpolyee: {
            store().AddMainTaskProgress(0, TaskType::EMPLOYEE);
            AchieveManager::Instance().UpdateAchieveEmployee(data.group, data.level);
            break;
        }
        case Notify::UpgradeIllness: {
            store().AddMainTaskProgress(0, TaskType::ILLNESS);
            if (data.level == 1) {
                AchieveManager::Instance().UpdateAchieve(500, 1);
            }
            break;
        }
        default:
            break;
    }
}

// Installed before main() runs, so every notification of the run counts.
[[maybe_unused]] const bool kInstalled = (HandleManager::SetRows(&Apply), true);

}  // namespace
