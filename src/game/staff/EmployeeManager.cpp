/*
 * Drives the staff's shifts from the saved state. Awake hides the members and hooks the hire
 * notification; Start then shows the hired ones in their saved state and launches the periodic
 * check. Both the check and a hire go through StartShift, which saves the new state and its end
 * before telling the member to work or rest. Levels, states and times are read from BeanManager,
 * and shift lengths from the level's row in DataManager.
 */
#include "game/staff/EmployeeManager.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/config/DataManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/save/GameHooks.h"
#include "game/staff/AbstractEmployee.h"

REGISTER_COMPONENT(EmployeeManager) {
    type.Field("employees", &EmployeeManager::employees);
}

namespace {
void SetShown(AbstractEmployee& member, bool shown) {
    member.gameObject().SetActive(shown);
}
}  // namespace

void EmployeeManager::Awake() {
    Instance = this;
    for (const auto& member : employees) {
        if (member)
            SetShown(*member, false);
    }
    // The handler holds a Ref rather than a bare pointer, so a call that comes after this
    // component is gone does nothing.
    GameHooks::Instance().onEmployeeBeanUpdate = [self = engine::Ref<EmployeeManager>(this)](
                                                     int group, int lv) {
        if (self)
            self->OnEmployeeBeanUpdate(group, lv);
    };
}

void EmployeeManager::Start() {
    InitEmployees();
    StartCoroutine(ShiftCheck());
}

void EmployeeManager::OnDestroy() {
    // Cleared only while it still points here, so another manager that has registered itself since
    // keeps its place.
    if (Instance.get() == this)
        Instance = nullptr;
    GameHooks::Instance().onEmployeeBeanUpdate = nullptr;
}

AbstractEmployee* EmployeeManager::MemberOf(int group) const {
    for (const auto& member : employees) {
        if (member && member->GroupId == group)
            return member.get();
    }
    return nullptr;
}

void EmployeeManager::InitEmployees() {
    BeanManager& beans = BeanManager::Instance();
    const engine::DateTime now = engine::Clock::Now();
    for (const auto& ref : employees) {
        if (!ref)
            continue;
        AbstractEmployee& member = *ref;
        if (beans.GetEmployeeLv(member.GroupId) <= 0)
            continue;
        ClampSavedTimes(member.GroupId, now);
        SetShown(member, true);
        // Resumes the saved state even if its end passed while the game was closed; the first
        // check, 2 s later, makes the switch. Resuming does not go through StartShift, so it
        // neither moves the end nor counts as a shift.
        if (beans.GetEmployeeState(member.GroupId) != 0)
            member.StartWork();
        else
            member.StartRest();
    }
}

engine::Routine EmployeeManager::ShiftCheck() {
    while (true) {
        co_await engine::WaitForSeconds(kCheckSeconds);
        CheckShifts();
    }
}

void EmployeeManager::CheckShifts() {
    BeanManager& beans = BeanManager::Instance();
    const engine::DateTime now = engine::Clock::Now();
    for (const auto& ref : employees) {
        if (!ref)
            continue;
        AbstractEmployee& member = *ref;
        if (beans.GetEmployeeLv(member.GroupId) <= 0) {
            SetShown(member, false);
            continue;
        }
        SetShown(member, true);
        // Clamped before the comparison below; otherwise an end left far ahead by a clock set back
        // would hold the member in its shift until the clock caught up.
        ClampSavedTimes(member.GroupId, now);
        if (now < beans.GetEmployeeDueTime(member.GroupId))
            continue;
        const int state = beans.GetEmployeeState(member.GroupId);
        if (state == 1)
            EmployeeRest(member);
        else if (state == 0)
            EmployeeWork(member);
    }
}

// Only ends that lie too far ahead are moved; past and near ones stay. With a WorkTime of 300, a
// working member whose saved end is 4000 s ahead gets now + 300, while one 200 s ahead is
// untouched.
void EmployeeManager::ClampSavedTimes(int group, engine::DateTime now) {
    BeanManager& beans = BeanManager::Instance();
    const DataManager& data = DataManager::Instance();
    const int lv = beans.GetEmployeeLv(group);
    const EmployeeBean& bean = beans.GetEmployeeBean(group);
    if (const Employee* row = data.GetEmployee(group, lv)) {
        const int length = bean.workState != 0 ? row->WorkTime : row->RestTime;
        const engine::DateTime latest = now.AddSeconds(length);
        if (bean.workDueTime > latest) {
            engine::Log::Info(
                "staff " + std::to_string(group) + ": shift end " + bean.workDueTime.ToIsoText() +
                " is more than one shift ahead of the clock, now " + latest.ToIsoText());
            beans.SetEmployeeDueTime(group, latest);
        }
    }
    // The wait was started by the purchase that led to the current level, and StaffPurchase::Buy
    // takes its length from the row it left. A group now at level 3 is therefore measured against
    // the UpdateTime of row 2.
    if (const Employee* previous = data.GetEmployee(group, lv - 1)) {
        const engine::DateTime latest = now.AddMinutes(previous->UpdateTime);
        if (bean.cdTime > latest) {
            engine::Log::Info("staff " + std::to_string(group) + ": seniority wait end " +
                              bean.cdTime.ToIsoText() +
                              " is more than one wait ahead of the clock, now " +
                              latest.ToIsoText());
            beans.SetEmployeeCdTime(group, latest);
        }
    }
}

void EmployeeManager::EmployeeWork(AbstractEmployee& member) {
    StartShift(member, true);
}

void EmployeeManager::EmployeeRest(AbstractEmployee& member) {
    StartShift(member, false);
}

void EmployeeManager::StartShift(AbstractEmployee& member, bool work) {
    BeanManager& beans = BeanManager::Instance();
    const int group = member.GroupId;
    const Employee* row = DataManager::Instance().GetEmployee(group, beans.GetEmployeeLv(group));
    // Without a row there is no shift length, so neither the save nor the member is touched.
    if (row == nullptr)
        return;
    SetShown(member, true);
    beans.SetEmployeeState(group, work ? 1 : 0);
    // Counted from now, not from the end that was missed, so a long absence leads to one switch
    // instead of a series of catch-up shifts.
    beans.SetEmployeeDueTime(group,
                             engine::Clock::Now().AddSeconds(work ? row->WorkTime : row->RestTime));
    StaffStats::Group& counts = RunState::Instance().staff.groups[group];
    ++(work ? counts.workShifts : counts.restShifts);
    if (work)
        member.StartWork();
    else
        member.StartRest();
}

void EmployeeManager::OnEmployeeBeanUpdate(int employeeId, int /*employeeLv*/) {
    UnlockEmployee(employeeId);
}

void EmployeeManager::UnlockEmployee(int group) {
    AbstractEmployee* member = MemberOf(group);
    if (member == nullptr)
        return;
    // Game time, unlike the shift ends, which use the device clock; the run report prints it as
    // the hire second.
    RunState::Instance().staff.groups[group].hiredAt = engine::Time::time();
    EmployeeWork(*member);
}
