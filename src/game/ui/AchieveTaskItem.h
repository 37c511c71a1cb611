#pragma once

#include "engine/core/Component.h"
#include "game/tasks/AchieveBean.h"
#include "game/ui/TaskEntryParts.h"

// One achievement in the task window: the tier being worked on, its progress and reward, and
// the claim button. A claimable achievement moves to the top of its list, a finished one to the
// bottom.
class AchieveTaskItem : public engine::Component {
  public:
    static constexpr int kBurstIcons = 10;

    int groupId = 0;
    bool hasData = false;

    void Init();
    void SetData(const AchieveBean& record);
    void UpdateUI();
    void OnGetReward();

    void OnEnable() override;
    void OnDisable() override;

  private:
    TaskEntryParts parts_;
    bool inited_ = false;
    int hudModifyId_ = 0;
};
