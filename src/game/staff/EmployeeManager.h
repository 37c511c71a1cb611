#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class AbstractEmployee;

// The staff of the hospital scene: one member per staff group, hidden until the group is
// hired. Hired members alternate work and rest shifts whose ends are saved as device-clock
// times (EmployeeBean::workDueTime), so shifts run on while the game is closed; a check every
// 2 s switches a member whose shift has ended.
//
//   EmployeeManager::Instance->UnlockEmployee(300);   // the cashier starts its first shift
class EmployeeManager : public engine::Component {
  public:
    static constexpr float kCheckSeconds = 2;
    // Groups saved as working whatever is set (their kinds never rest).
    static constexpr int kAlwaysWorking[] = {100, 400};

    static inline engine::Ref<EmployeeManager> Instance;

    std::vector<engine::Ref<AbstractEmployee>> employees;

    // Shows the hired members and starts each in its saved state.
    void InitEmployees();
    // The save store's call when a group is hired.
    void OnEmployeeBeanUpdate(int employeeId, int employeeLv);
    // Starts the first work shift of the group's member.
    void UnlockEmployee(int group);
    // One pass of the shift check.
    void CheckShifts();
    AbstractEmployee* MemberOf(int group) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine ShiftCheck();
    void EmployeeWork(AbstractEmployee& member);
    void EmployeeRest(AbstractEmployee& member);
    // Saves the new state and its end (now + the level's WorkTime or RestTime), then starts it.
    void StartShift(AbstractEmployee& member, bool work);
    // A device clock set back leaves saved ends far ahead: they are pulled back to one shift
    // (or one seniority wait) from now.
    void ClampSavedTimes(int group, engine::DateTime now);
};
