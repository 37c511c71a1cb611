#pragma once

#include "engine/core/Component.h"
#include "game/config/DailyTasks.h"
#include "game/save/DailyTaskBean.h"
#include "game/ui/TaskEntryParts.h"

// One daily task in the task window: progress, reward and the claim button. A finished task
// moves to the top of its list, a claimed one to the bottom.
class DailyTaskItem : public engine::Component {
  public:
    static constexpr int kBurstIcons = 10;

    DailyTaskBean bean;
    DailyTasks task;
    bool hasData = false;

    // Finds the parts and hooks the claim button; later calls do nothing, so an entry kept
    // across rebuilds pays once per tap.
    void Init();
    void SetData(const DailyTaskBean& daily);
    void UpdateUI();
    void OnGetReward();
    bool inited() const { return inited_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    TaskEntryParts parts_;
    bool inited_ = false;
    int hudModifyId_ = 0;
};
