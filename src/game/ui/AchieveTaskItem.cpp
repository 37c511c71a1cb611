/*
 * Draws one achievement group's row and pays out its reward. The row keeps only the group id;
 * UpdateUI reads name, progress and reward from AchieveManager again on each draw. While enabled
 * it redraws on HUD changes, and a tap on the button goes through ClaimAchievement before any
 * icons fly.
 */
#include "game/ui/AchieveTaskItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actions/ClaimAchievement.h"
#include "game/audio/MusicControl.h"
#include "game/economy/CoinThrower.h"
#include "game/framework/HandleManager.h"
#include "game/framework/NumberText.h"
#include "game/run/RunState.h"
#include "game/tasks/AchieveManager.h"
#include "game/ui/TaskWindowControl.h"
#include "game/ui/UiParts.h"

void AchieveTaskItem::Init() {
    // A second pass would add a second click listener, and one tap would then claim twice.
    if (inited_)
        return;
    inited_ = true;
    parts_ = TaskEntryParts::Find(gameObject());
    parts_.getbtn->onClick.AddListener([self = engine::Ref<AchieveTaskItem>(this)] {
        if (self)
            self->OnGetReward();
    });
}

void AchieveTaskItem::SetData(const AchieveBean& record) {
    groupId = record.groupId;
    hasData = true;
    UpdateUI();
}

void AchieveTaskItem::UpdateUI() {
    // OnEnable also draws, and it can run before Init and SetData have supplied the parts and the
    // group.
    if (!hasData || !inited_)
        return;
    const AchieveManager& achieve = AchieveManager::Instance();
    parts_.title->SetText(achieve.GetAchieveName(groupId));
    parts_.progress->SetFillAmount(achieve.GetAchieveFillAmount(groupId));
    parts_.schedule->SetText(achieve.GetAchieveProgressTxt(groupId));
    const bool done = achieve.GetAchieveDone(groupId);
    parts_.awardinfo->SetActive(!done);
    if (!done) {
        parts_.awardnum->SetText(MyTools::ShortNumber(achieve.GetRewardeNum(groupId)));
        const int rewardType = achieve.GetAchieveData(std::to_string(groupId)).RewardType;
        parts_.awardicon->SetSprite(TaskWindowControl::GetIcon(rewardType));
    }
    const bool canClaim = achieve.CanGetReward(groupId);
    parts_.ShowClaim(canClaim, done ? "已完成" : "进行中");
    // A later claimable entry lands above an earlier one. The finished check comes second, so an
    // entry that is both ends at the bottom.
    if (canClaim)
        gameObject().SetSiblingIndex(0);
    if (done)
        gameObject().SetSiblingIndex(-1);
}

void AchieveTaskItem::OnGetReward() {
    MusicControl::Instance().playSound(SoundName::ui_click);
    ClaimAchievement claim(groupId);
    // A refused claim leaves the counter alone and throws no icons.
    if (claim.Run() != Refusal::none)
        return;
    ++RunState::Instance().windows.achieveClaims;
    const TaskReward& reward = claim.Reward();
    // Only types 0 (silver) and 1 (prestige) have a flying icon; other rewards are paid without a
    // burst.
    if ((reward.rewardType == 0 || reward.rewardType == 1) && CoinThrower::Instance) {
        const FlyResType kind = reward.rewardType == 0 ? FlyResType::silver : FlyResType::prestige;
        CoinThrower::Instance->CreateIconFly(kind, UiParts::CanvasPoint(*parts_.getbtn), true,
                                             kBurstIcons);
    }
}

void AchieveTaskItem::OnEnable() {
    UpdateUI();
    hudModifyId_ = HandleManager::SubscribeHUDModify([self = engine::Ref<AchieveTaskItem>(this)] {
        if (self)
            self->UpdateUI();
    });
}

void AchieveTaskItem::OnDisable() {
    HandleManager::UnsubscribeHUDModify(hudModifyId_);
    hudModifyId_ = 0;
}
