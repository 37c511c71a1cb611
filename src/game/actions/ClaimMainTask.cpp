/*
 * Claims the main task that the save names as current and moves the chain on. Check and Apply both
 * find its row through Current, so the task paid is the one that was checked.
 */
#include "game/actions/ClaimMainTask.h"

#include "game/config/DataManager.h"
#include "game/framework/HandleManager.h"
#include "game/save/BeanManager.h"

const MainTask* ClaimMainTask::Current() const {
    const int current = BeanManager::Instance().GetCurrentMainTask();
    for (const MainTask& task : DataManager::Instance().MainTasks()) {
        if (task.ID == current) {
            return &task;
        }
    }
    // No row has the saved id, for example after the last task was claimed; Check then answers
    // unknown.
    return nullptr;
}

Refusal ClaimMainTask::Check() const {
    const BeanManager& beans = BeanManager::Instance();
    const int current = beans.GetCurrentMainTask();
    if (Current() == nullptr) {
        return Refusal::unknown;
    }
    if (!beans.GetMainTaskFinish(current) || beans.GetMainTaskGetReward(current)) {
        return Refusal::notClaimable;
    }
    return Refusal::none;
}

void ClaimMainTask::Apply() {
    BeanManager& beans = BeanManager::Instance();
    const MainTask& task = *Current();
    // Kept in a local because Current() follows the saved id, which changes below.
    const int current = task.ID;
    reward_ = TaskReward{task.RewardType, task.Reward, false};
    beans.SetMainTaskFinish(current, true);
    beans.SetMainTaskGetReward(current, true);
    // The chain relies on consecutive ids: claiming task 12 makes 13 current.
    beans.SetCurrentMainTask(current + 1);
    beans.AddPlayerCurrency(reward_.rewardType, reward_.reward);
}

void ClaimMainTask::Announce() {
    // The menu button's claimable mark follows the chain.
    HandleManager::OnHUDModify();
}
