#pragma once

#include <string>

#include "game/staff/EmployeeChore.h"

// The cleaner: sweeps the litter nearest to it while it works. It earns nothing for it.
class EmployeeCleaner : public EmployeeChore {
  public:
    std::string daoSao = "saodi";  // the sweeping animation

  protected:
    engine::Component* FindJob() override;
    void FinishJob(engine::Component* target) override;
    const std::string& JobAnimation() const override { return daoSao; }
};
