#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "game/ui/AcherTask.h"
#include "game/ui/DailyTask.h"
#include "game/ui/OrderTask.h"
#include "game/ui/WindowBase.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

// The task window "p_task" with its achievement, daily and order tabs. While it is open it
// counts down to the next local midnight and then rebuilds the daily list (the store draws new
// daily tasks once a day).
//
//   UIControl::FindWindow("p_task")->Show();
class TaskWindowControl : public WindowBase {
  public:
    static constexpr const char* kToggles = "i_back/group_toogle_top";
    static constexpr const char* kRefreshPrefix = "刷新时间";
    static constexpr const char* kLockTip = "功能开发中!";

    static inline engine::Ref<TaskWindowControl> Instance;

    std::vector<std::string> Icon;  // reward pictures by reward type
    std::string DailyTaskItem = "Prefabs/UI/Windows/DailyTaskItem";
    std::string AcherTaskItem = "Prefabs/UI/Windows/AchieveTaskItem";
    std::string OrderTaskItem;
    std::unique_ptr<DailyTask> dailyTask;
    std::unique_ptr<AcherTask> acherTask;
    std::unique_ptr<OrderTask> orderTask;
    engine::Ref<engine::Toggle> toggleAcher;
    engine::Ref<engine::Toggle> toggleDaily;
    engine::Ref<engine::Toggle> toggleOrder;
    engine::Ref<engine::GameObject> i_mark_achieve;
    engine::Ref<engine::GameObject> i_mark_daily;
    engine::Ref<engine::GameObject> i_mark_dingdan;
    engine::Ref<engine::Text> t_refreshTime;
    engine::DateTime date_refresh;

    // The reward picture of the open task window for a reward type; empty when there is none.
    static std::string GetIcon(int idx);
    // "刷新时间" and the hours, minutes and seconds left, two digits each.
    static std::string RefreshText(engine::TimeSpan remaining);

    void Initialize() override;
    void Show() override;
    void UpdateUI();
    void Timer();
    void OnValueChanged(int idx, bool value);
    void Click_Lock();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void FindParts();
    void ShowView(int idx);
    void FillDaily();
    static engine::DateTime NextMidnight();

    int hudModifyId_ = 0;
    int timerId_ = 0;
};
