/*
 * Claims one daily task, using its save record for progress and its table row for the reward.
 * Apply fills reward_, which Announce and the caller read afterwards.
 */
#include "game/actions/ClaimDailyTask.h"

#include "game/config/DataManager.h"
#include "game/framework/HandleManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/save/BeanManager.h"

ClaimDailyTask::ClaimDailyTask(int id) : id_(id) {}

Refusal ClaimDailyTask::Check() const {
    const DailyTaskBean* bean = BeanManager::Instance().FindDailyTask(id_);
    // Both are required, because Apply dereferences the table row without testing it again.
    if (bean == nullptr || DataManager::Instance().FindDailyTasks(id_) == nullptr) {
        return Refusal::unknown;
    }
    if (!bean->Finished || bean->Geted) {
        return Refusal::notClaimable;
    }
    return Refusal::none;
}

void ClaimDailyTask::Apply() {
    BeanManager& beans = BeanManager::Instance();
    const DailyTasks& task = *DataManager::Instance().FindDailyTasks(id_);
    reward_ = TaskReward{task.RewardType, task.Reward, task.TargetType == 0};
    // Target type 0 is the task that counts the others, so claiming it must not add to its own
    // count.
    if (task.TargetType != 0) {
        beans.AddDailyTaskFinishValue(0, 1);
    }
    if (task.RewardType == 0) {
        beans.AddPlayerSilver(task.Reward);
    } else if (task.RewardType == 1) {
        beans.AddPlayerPrestige(task.Reward);
    }
    beans.SetDailyTaskFinishGeted(id_, true);
}

void ClaimDailyTask::Announce() {
    // Set in Apply for target type 0 only, so other claims send no event.
    if (reward_.finishedAllDaily) {
        AnalyticsManager::Instance().OnAnalytcsEvents(AnalyticsType::dailytask_all);
    }
    HandleManager::OnHUDModify();
}
