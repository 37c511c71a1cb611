#pragma once

#include <nlohmann/json_fwd.hpp>

// The hospital floor's part of the run report (--report).
class FloorReport {
  public:
    // Adds patients {spawned, treated, left}, coins {thrown, collected, acorns} and tip_box
    // {credited_offline, credited_per_minute, paid, doubled, balance}.
    static void AddTo(nlohmann::ordered_json& report);
};
