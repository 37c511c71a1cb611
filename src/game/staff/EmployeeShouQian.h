#pragma once

#include <string>

#include "game/staff/EmployeeChore.h"

// The cashier: collects the coin group nearest to it while it works.
class EmployeeShouQian : public EmployeeChore {
  public:
    std::string shouqian = "shouqian";  // the collecting animation

  protected:
    engine::Component* FindJob() override;
    void FinishJob(engine::Component* target) override;
    const std::string& JobAnimation() const override { return shouqian; }
};
