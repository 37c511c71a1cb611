#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
}

class AbstractCharacter;

// The base of every staff kind. EmployeeManager switches a hired member between work and rest
// shifts by calling StartWork and StartRest; each kind calls the base version first.
//
//   void EmployeeCleaner::StartRest() { AbstractEmployee::StartRest(); ...walk to RestPosition }
class AbstractEmployee : public engine::Component {
  public:
    int GroupId = -1;
    engine::Vec2 RestPosition;                   // the member's start position
    engine::Ref<engine::GameObject> restEffect;  // shown while resting, optional
    engine::Ref<AbstractCharacter> character;    // found on the object when unset
    bool IsWorking = false;

    virtual void StartWork();
    virtual void StartRest();

    void Awake() override;

  protected:
    // Bumped by every StartWork and StartRest: a job step scheduled in an earlier shift
    // compares its captured value and does nothing when the shift has changed since.
    int Shift() const { return shift_; }
    bool InShift(int shift) const { return shift == shift_ && IsWorking; }

  private:
    int shift_ = 0;
};
