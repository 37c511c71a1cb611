#pragma once

#include <string>

#include "game/staff/AbstractEmployee.h"

// A member that clears things off the floor one at a time while it works (the cashier's coins,
// the cleaner's litter): walk to the nearest, play the job animation once, take it, next. With
// nothing to take it looks again every second. At rest it walks back to its rest position and
// does no job: a step left over from the work shift (the retry, the end of the animation)
// finds the shift changed and stops.
class EmployeeChore : public AbstractEmployee {
  public:
    static constexpr float kRetrySeconds = 1;

    void StartWork() override;
    void StartRest() override;
    void StartNewJob();

  protected:
    // The nearest thing to take, or null.
    virtual engine::Component* FindJob() = 0;
    // Takes it at the end of the animation; null when it was destroyed meanwhile.
    virtual void FinishJob(engine::Component* target) = 0;
    virtual const std::string& JobAnimation() const = 0;
};
