/*
 * Shows one staff member as a row whose visible parts follow the member's saved record and level
 * table. SetData stores the table and paints the name and pictures; Refresh then hides the state
 * parts and turns on those that fit the record. Refresh runs again on enable, on a HUD change
 * while the row is enabled, and when the timer step in Update asks for it. The record is looked up
 * by groupId each time, so the row holds no copy of it to keep in step.
 */
#include "game/ui/ItemEmployeeControl.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actions/BuyStaffLevel.h"
#include "game/framework/HandleManager.h"
#include "game/framework/NumberText.h"
#include "game/save/BeanManager.h"
#include "game/ui/EmployeeInforControl.h"
#include "game/ui/EmployeeTimers.h"
#include "game/ui/UIControl.h"
#include "game/ui/UiParts.h"

REGISTER_COMPONENT(ItemEmployeeControl) {}

void ItemEmployeeControl::Awake() {
    FindParts();
    UiParts::On<engine::Button>(gameObject())
        .onClick.AddListener([self = engine::Ref<ItemEmployeeControl>(this)] {
            if (self)
                self->Click();
        });
}

// SetData and Refresh call this as well as Awake, so the parts are found whichever runs first. A
// set t_name marks the search as done.
void ItemEmployeeControl::FindParts() {
    if (t_name)
        return;
    const engine::GameObject& root = gameObject();
    i_employeeIcon = &UiParts::Get<engine::Image>(root, "i_employeeIcon");
    i_kindIcon = &UiParts::Get<engine::Image>(root, "i_kindIcon");
    t_name = &UiParts::Get<engine::Text>(root, "t_name");
    view_lock = &UiParts::Child(root, "view_lock");
    t_buyCost = &UiParts::Get<engine::Text>(root, "view_lock/t_buyCost");
    view_upgrade = &UiParts::Child(root, "view_upgrade");
    t_upgradeCost = &UiParts::Get<engine::Text>(root, "view_upgrade/t_upgradeCost");
    i_mark = &UiParts::Child(root, "i_mark");
    view_cd = &UiParts::Child(root, "view_cd");
    t_timerCd = &UiParts::Get<engine::Text>(root, "view_cd/t_timerCd");
    i_progressCd = &UiParts::Get<engine::Image>(root, "view_cd/i_cdBack/i_progressCd");
    t_max = &UiParts::Child(root, "t_max");
    view_timer = &UiParts::Child(root, "view_timer");
    i_timerFill = &UiParts::Get<engine::Image>(root, "view_timer/view_dial/i_timerFill");
    trans_needle = &UiParts::Child(root, "view_timer/view_dial/trans_needle");
}

void ItemEmployeeControl::SetData(const std::vector<Employee>& employee) {
    FindParts();
    data = employee;
    // An empty table leaves the earlier texts and pictures in place, and Refresh, Click and Update
    // then return at once.
    if (data.empty())
        return;
    groupId = data.front().Group;
    t_name->SetText(data.front().Name);
    i_employeeIcon->SetSprite(EmployeeInforControl::HeadOf(groupId));
    i_employeeIcon->SetNativeSize();
    i_kindIcon->SetSprite(EmployeeInforControl::KindOf(groupId));
    i_kindIcon->SetNativeSize();
    Refresh();
}

void ItemEmployeeControl::Refresh() {
    if (data.empty())
        return;
    FindParts();
    const EmployeeBean& bean = BeanManager::Instance().GetEmployeeBean(groupId);
    const int n = static_cast<int>(data.size());
    // Everything that depends on the state goes off first, so each branch below need only switch
    // on its own parts.
    for (engine::GameObject* part :
         {view_cd.get(), view_lock.get(), view_upgrade.get(), i_mark.get(), view_timer.get(),
          &i_kindIcon->gameObject(), t_max.get()}) {
        part->SetActive(false);
    }
    if (bean.lv <= 0) {
        view_lock->SetActive(true);
        t_buyCost->SetText(MyTools::ShortNumber(data.front().UpdateCost));
        return;
    }
    // Decided before the top-level return below, so a member at the last level still shows the
    // dial or the badge.
    if (bean.workState == 0)
        view_timer->SetActive(true);
    else
        i_kindIcon->gameObject().SetActive(true);
    // Entry 0 holds the hiring price and entry lv the price of the next level. With five entries,
    // level 3 shows the price in data[3] and level 4 is the top; returning here also keeps the
    // index below in range.
    if (bean.lv >= n - 1) {
        t_max->SetActive(true);
        return;
    }
    t_upgradeCost->SetText(MyTools::ShortNumber(data[static_cast<size_t>(bean.lv)].UpdateCost));
    if (BuyStaffLevel::WaitLeft(groupId, engine::Clock::Now()) > 0) {
        view_cd->SetActive(true);
    } else {
        i_mark->SetActive(true);
        view_upgrade->SetActive(true);
    }
}

void ItemEmployeeControl::Click() {
    if (data.empty())
        return;
    if (auto* window = UIControl::GetWindow<EmployeeInforControl>("p_employeeInfor"))
        window->ShowWindow(data, BeanManager::Instance().GetEmployeeBean(groupId));
}

// Kills the tween bound to the badge and restores white before starting, so a blink cut off half
// faded doesn't leave the new one starting from a dim colour. The fade to 0 and back repeats until
// it is killed.
void ItemEmployeeControl::StartBlink() {
    engine::Image* badge = i_kindIcon.get();
    engine::Tweens::Kill(badge);
    badge->color = engine::Color::White();
    blink_ =
        engine::Tween::Fade([badge] { return badge->color; },
                            [badge](engine::Color c) { badge->color = c; }, 0, kBlinkSeconds, badge)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void ItemEmployeeControl::OnEnable() {
    Refresh();
    // Refresh returns before FindParts while there is no data, so the badge may not have been
    // found yet.
    if (i_kindIcon)
        StartBlink();
    hudModifyId_ =
        HandleManager::SubscribeHUDModify([self = engine::Ref<ItemEmployeeControl>(this)] {
            if (self)
                self->Refresh();
        });
}

void ItemEmployeeControl::OnDisable() {
    HandleManager::UnsubscribeHUDModify(hudModifyId_);
    hudModifyId_ = 0;
    blink_.Kill();  // nobody sees a hidden badge blink, and OnEnable starts it afresh
}

void ItemEmployeeControl::Update() {
    if (data.empty())
        return;
    const EmployeeBean& bean = BeanManager::Instance().GetEmployeeBean(groupId);
    // The needle and badge are dereferenced here; SetData finds the parts before it fills data, so
    // the empty check above covers them.
    const EmployeeTimers::Parts parts{
        t_timerCd.get(),   i_progressCd.get(),         view_timer.get(),
        i_timerFill.get(), &trans_needle->transform(), &i_kindIcon->gameObject()};
    if (EmployeeTimers::Step(data, bean, isUpdateCD, parts, engine::Clock::Now()))
        Refresh();
}
