#pragma once

#include <nlohmann/json_fwd.hpp>

// Litter and the special visitors in the run report (--report).
class VisitorsReport {
  public:
    // Adds litter {spawned, cleared_by_tap, cleared_by_staff, acorns} and visitors: per kind
    // {came, driven_off, left_by_time}, the thief's groups_stolen, the rich visitor's and the
    // representative's acorns.
    static void AddTo(nlohmann::ordered_json& report);
};
