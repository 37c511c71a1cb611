/*
 * Fills in the chore loop for litter: GarbageManager names the nearest piece as the job and
 * recycles it at the finish.
 */
#include "game/staff/EmployeeCleaner.h"

#include "game/run/RunState.h"
#include "game/staff/EmployeeFields.h"
#include "game/staff/EmployeeManager.h"
#include "game/visitors/Garbage.h"
#include "game/visitors/GarbageManager.h"

REGISTER_COMPONENT(EmployeeCleaner) {
    RegisterEmployeeFields(type);
    type.Field("daoSao", &EmployeeCleaner::daoSao);
}

engine::Component* EmployeeCleaner::FindJob() {
    return GarbageManager::Instance ? GarbageManager::Instance->FindNearbyGarbage(transform())
                                    : nullptr;
}

void EmployeeCleaner::FinishJob(engine::Component* target) {
    auto* litter = dynamic_cast<Garbage*>(target);
    // The cast also yields null for a null target, so litter destroyed during the animation is not
    // counted, nor is a piece that RecycleGarbage declines.
    if (litter != nullptr && GarbageManager::Instance &&
        GarbageManager::Instance->RecycleGarbage(litter)) {
        ++RunState::Instance().staff.litterSwept;
    }
}
