/*
 * Runs a repeating chain for staff that clear things off the floor: StartNewJob picks a target and
 * walks to it, arrival plays the job animation, and its end takes the target and calls StartNewJob
 * again. The delayed steps carry the shift number they began in and stop when InShift rejects it,
 * so a chain from an earlier shift cannot run beside the current one.
 */
#include "game/staff/EmployeeChore.h"

#include "engine/core/Transform.h"
#include "game/floor/AbstractCharacter.h"

namespace {
void SetAutoSwitch(AbstractCharacter& character, bool on) {
    if (character.avatar)
        character.avatar->autoSwitchIdleWalk = on;
}
}  // namespace

void EmployeeChore::StartWork() {
    AbstractEmployee::StartWork();
    if (character) {
        SetAutoSwitch(*character, true);
        character->SetWalkSpeedMultiple(1);
    }
    StartNewJob();
}

void EmployeeChore::StartRest() {
    AbstractEmployee::StartRest();
    CancelInvoke("StartNewJob");
    if (!character)
        return;
    character->CarryOn();
    SetAutoSwitch(*character, true);
    // Replaces the arrival callback of a walk to a job.
    character->SetDestination(RestPosition, nullptr);
}

void EmployeeChore::StartNewJob() {
    if (!IsWorking || !character)
        return;
    const int shift = Shift();
    const engine::Ref<EmployeeChore> self(this);
    engine::Component* target = FindJob();
    if (target == nullptr) {
        Invoke("StartNewJob", kRetrySeconds, [self, shift] {
            if (self && self->InShift(shift))
                self->StartNewJob();
        });
        return;
    }
    // Held by Ref because the target may be destroyed during the walk or the animation; FinishJob
    // then receives null.
    const engine::Ref<engine::Component> job(target);
    character->SetDestination(target->transform().position().xy(), [self, shift, job] {
        if (!self || !self->InShift(shift) || !self->character)
            return;
        // Keeps the idle/walk switching from replacing the job animation while it plays.
        SetAutoSwitch(*self->character, false);
        if (!self->character->avatar) {
            self->FinishJob(job.get());
            self->StartNewJob();
            return;
        }
        self->character->avatar->PlayAnimOnce(self->JobAnimation(), [self, shift, job] {
            if (!self || !self->character)
                return;
            // Restored before the shift check, so a member whose shift ended mid-animation still
            // gets its idle and walk animations back.
            SetAutoSwitch(*self->character, true);
            if (!self->InShift(shift))
                return;
            self->FinishJob(job.get());
            self->StartNewJob();
        });
    });
}
