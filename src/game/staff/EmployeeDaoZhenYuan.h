#pragma once

#include <string>

#include "game/staff/AbstractEmployee.h"

// The triage guide: plays its work animation at its post while it works. While it is hired and
// working, waiting patients are served automatically (GuestBubbleControl reads its saved
// state).
class EmployeeDaoZhenYuan : public AbstractEmployee {
  public:
    std::string work = "shuabao";

    void StartWork() override;
    void StartRest() override;
};
