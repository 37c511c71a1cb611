#pragma once

#include <nlohmann/json_fwd.hpp>

// The run report's "staff": every staff group with its level, whether it is at work at the end,
// the game second of a hire in this run (else null) and the shifts the check started; then the
// work the staff did.
class StaffReport {
  public:
    static void AddTo(nlohmann::ordered_json& report);
};
