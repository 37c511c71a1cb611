/*
 * Draws one daily task from two sources, the saved progress and the configured task with the same
 * ID, and claims its reward on a tap. Init finds the parts and SetData supplies the record;
 * UpdateUI does nothing until both have happened. While enabled, the entry redraws on HUD change
 * notices, fetching its record from the store again. OnGetReward runs the claim and, for two
 * reward kinds, throws icons from the button.
 */
#include "game/ui/DailyTaskItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actions/ClaimDailyTask.h"
#include "game/audio/MusicControl.h"
#include "game/config/DataManager.h"
#include "game/economy/CoinThrower.h"
#include "game/framework/HandleManager.h"
#include "game/framework/NumberText.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/ui/TaskWindowControl.h"
#include "game/ui/UiParts.h"

void DailyTaskItem::Init() {
    if (inited_)
        return;
    inited_ = true;
    parts_ = TaskEntryParts::Find(gameObject());
    parts_.getbtn->onClick.AddListener([self = engine::Ref<DailyTaskItem>(this)] {
        if (self)
            self->OnGetReward();
    });
}

void DailyTaskItem::SetData(const DailyTaskBean& daily) {
    bean = daily;
    task = DataManager::Instance().GetDailyTasks(daily.ID);
    hasData = true;
    UpdateUI();
}

void DailyTaskItem::UpdateUI() {
    if (!hasData || !inited_)
        return;
    // The store's record is the live one; the copy only names it.
    if (const DailyTaskBean* live =
            BeanManager::Instance().dailyTaskBeans().Find(std::to_string(bean.ID)))
        bean = *live;
    parts_.title->SetText(task.Description);
    // A target of 0 or less shows a full bar and avoids dividing by zero; otherwise 3 of 4 gives
    // 0.75.
    parts_.progress->SetFillAmount(task.Target > 0 ? static_cast<float>(bean.CurrentValue) /
                                                         static_cast<float>(task.Target)
                                                   : 1.0f);
    parts_.schedule->SetText(std::to_string(bean.CurrentValue) + "/" + std::to_string(task.Target));
    parts_.awardnum->SetText(MyTools::ShortNumber(task.Reward));
    parts_.awardicon->SetSprite(TaskWindowControl::GetIcon(task.RewardType));
    parts_.ShowClaim(bean.Finished && !bean.Geted, bean.Geted ? "已领取" : "进行中");
    if (bean.TaskType != 0 && bean.Finished)
        gameObject().SetSiblingIndex(0);
    // Must follow the move to the front: a task both finished and claimed would otherwise end at
    // the top instead of the bottom.
    if (bean.Geted)
        gameObject().SetSiblingIndex(-1);
}

void DailyTaskItem::OnGetReward() {
    MusicControl::Instance().playSound(SoundName::ui_click);
    ClaimDailyTask claim(bean.ID);
    if (claim.Run() != Refusal::none)
        return;
    ++RunState::Instance().windows.dailyClaims;
    const TaskReward& reward = claim.Reward();
    // Only reward types 0 and 1 have a flying icon here, silver and prestige; for other types, or
    // without a thrower, the claim still counts but nothing flies.
    if ((reward.rewardType == 0 || reward.rewardType == 1) && CoinThrower::Instance) {
        const FlyResType kind = reward.rewardType == 0 ? FlyResType::silver : FlyResType::prestige;
        CoinThrower::Instance->CreateIconFly(kind, UiParts::CanvasPoint(*parts_.getbtn), true,
                                             kBurstIcons);
    }
}

void DailyTaskItem::OnEnable() {
    // Notices are not heard while disabled, so the entry catches up before subscribing.
    UpdateUI();
    hudModifyId_ = HandleManager::SubscribeHUDModify([self = engine::Ref<DailyTaskItem>(this)] {
        if (self)
            self->UpdateUI();
    });
}

void DailyTaskItem::OnDisable() {
    HandleManager::UnsubscribeHUDModify(hudModifyId_);
    hudModifyId_ = 0;
}
