#pragma once

#include <nlohmann/json_fwd.hpp>

// The hospital floor's part of the run report (--report).
class FloorReport {
  public:
    // Adds patients {spawned, treated, left} and coins {thrown, collected, acorns}.
    static void AddTo(nlohmann::ordered_json& report);
};
