/*
 * Holds the avatar in a looping work animation during the shift and returns it to automatic
 * idle/walk switching at rest.
 */
#include "game/staff/EmployeeDaoZhenYuan.h"

#include "game/staff/EmployeeFields.h"

REGISTER_COMPONENT(EmployeeDaoZhenYuan) {
    RegisterEmployeeFields(type);
    type.Field("work", &EmployeeDaoZhenYuan::work);
}

void EmployeeDaoZhenYuan::StartWork() {
    AbstractEmployee::StartWork();
    if (!character || !character->avatar)
        return;
    // Must be off while the loop plays, or the switching could replace it.
    character->avatar->autoSwitchIdleWalk = false;
    character->avatar->PlayLoopAnimIfNotPlaying(work);
}

void EmployeeDaoZhenYuan::StartRest() {
    AbstractEmployee::StartRest();
    if (character && character->avatar)
        character->avatar->autoSwitchIdleWalk = true;
}
