/*
 * Runs the task window: three tabs, the marks on them and a countdown that renews the daily list.
 * Initialize builds one task object for each tab, finds the parts, hooks the toggles and sets
 * date_refresh, on which the later work rests. While the window is enabled, HUD changes lead to
 * UpdateUI and timer ticks to Timer, which measures the time left and rebuilds the daily list once
 * date_refresh has passed. Instance is static so that GetIcon can answer from the window prepared
 * last.
 */
#include "game/ui/TaskWindowControl.h"

#include <cstdlib>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/audio/MusicControl.h"
#include "game/boot/FrameworkInit.h"
#include "game/framework/HandleManager.h"
#include "game/framework/LanguageMananger.h"
#include "game/save/BeanManager.h"
#include "game/tasks/AchieveManager.h"
#include "game/ui/UIControl.h"
#include "game/ui/UiParts.h"

REGISTER_COMPONENT(TaskWindowControl) {
    type.Field("Icon", &TaskWindowControl::Icon)
        .Field("DailyTaskItem", &TaskWindowControl::DailyTaskItem)
        .Field("AcherTaskItem", &TaskWindowControl::AcherTaskItem)
        .Field("OrderTaskItem", &TaskWindowControl::OrderTaskItem);
}

namespace {
// "{0:00}": at least two digits, the sign in front.
std::string TwoDigits(int value) {
    // The sign is split off so that the padding counts digits alone: 7 gives "07", -5 gives "-05"
    // and 12 stays "12".
    const int magnitude = std::abs(value);
    std::string text = value < 0 ? "-" : "";
    if (magnitude < 10)
        text += '0';
    text += std::to_string(magnitude);
    return text;
}
}  // namespace

std::string TaskWindowControl::GetIcon(int idx) {
    // A reward type is the index itself: with three pictures 0 to 2 answer, while -1, 3 or no
    // window give an empty text.
    const TaskWindowControl* window = Instance.get();
    if (window == nullptr || idx < 0 || static_cast<size_t>(idx) >= window->Icon.size())
        return "";
    return window->Icon[static_cast<size_t>(idx)];
}

std::string TaskWindowControl::RefreshText(engine::TimeSpan remaining) {
    using L = LanguageMananger;
    return L::Tr(kRefreshPrefix) + TwoDigits(remaining.Hours()) + L::Tr("小时") +
           TwoDigits(remaining.Minutes()) + L::Tr("分") + TwoDigits(remaining.Seconds()) +
           L::Tr("秒");
}

engine::DateTime TaskWindowControl::NextMidnight() {
    // Cuts off the time of day and adds a day: 15:30 on the 4th gives 00:00 on the 5th. Midnight
    // itself gives the following midnight, so the result lies ahead of now.
    return engine::Clock::Now().Date().AddDays(1);
}

void TaskWindowControl::FindParts() {
    const engine::GameObject& root = gameObject();
    auto& group = UiParts::Get<engine::ToggleGroup>(root, kToggles);
    const std::string toggles(kToggles);
    toggleAcher = &UiParts::BindTab(root, toggles + "/toggle_chengjiu", group);
    toggleDaily = &UiParts::BindTab(root, toggles + "/toggle_meirirenwu", group);
    toggleOrder = &UiParts::BindTab(root, toggles + "/toggle_dingdan", group);
    i_mark_achieve = &UiParts::Child(root, toggles + "/toggle_chengjiu/i_mark");
    i_mark_daily = &UiParts::Child(root, toggles + "/toggle_meirirenwu/i_mark");
    i_mark_dingdan = &UiParts::Child(root, toggles + "/toggle_dingdan/i_mark");
    t_refreshTime = &UiParts::Get<engine::Text>(root, "i_back/view_daily/t_refreshTime");
    for (const char* view : {"i_back/view_daily/view_menzhen", "i_back/view_acher/view_yuangong",
                             "i_back/view_order/view_yuangong"}) {
        UiParts::BindScroll(root, view);
    }
    UiParts::Get<engine::Button>(root, "i_back/view_order/bt_lock")
        .onClick.AddListener([self = engine::Ref<TaskWindowControl>(this)] {
            if (self)
                self->Click_Lock();
        });
}

void TaskWindowControl::Initialize() {
    Instance = this;
    // ShowView reads the view of all three, so they must exist before it is called below.
    dailyTask = std::make_unique<DailyTask>(gameObject());
    acherTask = std::make_unique<AcherTask>(gameObject());
    orderTask = std::make_unique<OrderTask>(gameObject());
    FindParts();
    const engine::Ref<TaskWindowControl> self(this);
    const auto hook = [self](engine::Toggle& toggle, int idx) {
        toggle.onValueChanged.AddListener([self, idx](bool value) {
            if (self)
                self->OnValueChanged(idx, value);
        });
    };
    // The numbers must match those ShowView compares with: 0 achievements, 1 daily, 2 orders.
    hook(*toggleAcher, 0);
    hook(*toggleDaily, 1);
    hook(*toggleOrder, 2);

    // Set without notifying, so that preparing the window plays no click sound; ShowView then
    // brings the views in line.
    toggleAcher->SetIsOnWithoutNotify(true);
    toggleDaily->SetIsOnWithoutNotify(false);
    toggleOrder->SetIsOnWithoutNotify(false);
    ShowView(0);

    acherTask->Fill(AcherTaskItem);
    FillDaily();
    date_refresh = NextMidnight();
}

void TaskWindowControl::FillDaily() {
    dailyTask->Fill(DailyTaskItem);
}

void TaskWindowControl::Show() {
    WindowBase::Show();
    UpdateUI();
    // The countdown shows at once; the rebuild waits for the timer.
    const engine::TimeSpan remaining = date_refresh - engine::Clock::Now();
    // Timer does not run while the window is disabled, so date_refresh may have passed by now; a
    // negative rest is shown as zero.
    t_refreshTime->SetText(
        RefreshText(remaining.WholeSeconds() < 0 ? engine::TimeSpan() : remaining));
}

void TaskWindowControl::UpdateUI() {
    if (!i_mark_achieve)
        return;  // not prepared yet
    i_mark_achieve->SetActive(AchieveManager::Instance().GetTaskCanBeGet());
    i_mark_daily->SetActive(BeanManager::Instance().GetDailyTaskCanBeGet());
    i_mark_dingdan->SetActive(false);
}

void TaskWindowControl::Timer() {
    if (!dailyTask)
        return;
    const engine::TimeSpan remaining = date_refresh - engine::Clock::Now();
    t_refreshTime->SetText(RefreshText(remaining));
    // Zero still counts as waiting; the rebuild starts at the first tick with a negative number of
    // whole seconds.
    if (remaining.WholeSeconds() >= 0)
        return;
    BeanManager::Instance().LoadDailyTaskBean();
    // Without a new date_refresh the next tick would rebuild again.
    date_refresh = NextMidnight();
    // The old entries are reached through the old DailyTask, so they are cleared before it is
    // replaced and the new ones are filled in.
    FrameworkInit::CleanChilds(*dailyTask->content);
    dailyTask = std::make_unique<DailyTask>(gameObject());
    FillDaily();
    t_refreshTime->SetText(RefreshText(date_refresh - engine::Clock::Now()));
}

void TaskWindowControl::ShowView(int idx) {
    acherTask->view->SetActive(idx == 0);
    dailyTask->view->SetActive(idx == 1);
    orderTask->view->SetActive(idx == 2);
}

void TaskWindowControl::OnValueChanged(int idx, bool value) {
    // Only a toggle turning on clicks, so the tab it turns off adds no second sound.
    if (value)
        MusicControl::Instance().playSound(SoundName::ui_click);
    ShowView(idx);
}

void TaskWindowControl::Click_Lock() {
    MusicControl::Instance().playSound(SoundName::ui_click);
    UIControl::ShowTips(kLockTip);
}

void TaskWindowControl::OnEnable() {
    const engine::Ref<TaskWindowControl> self(this);
    // The ids are kept for OnDisable, so that opening and closing the window does not pile up
    // callbacks.
    hudModifyId_ = HandleManager::SubscribeHUDModify([self] {
        if (self)
            self->UpdateUI();
    });
    timerId_ = HandleManager::TimerModifyHandle().Add([self] {
        if (self)
            self->Timer();
    });
}

void TaskWindowControl::OnDisable() {
    HandleManager::UnsubscribeHUDModify(hudModifyId_);
    hudModifyId_ = 0;
    HandleManager::TimerModifyHandle().Remove(timerId_);
    timerId_ = 0;
}

void TaskWindowControl::OnDestroy() {
    // Another window may have taken Instance over in its Initialize; that one must stay.
    if (Instance.get() == this)
        Instance = nullptr;
}
