#pragma once

#include <nlohmann/json_fwd.hpp>

// The windows' part of the run report (--report).
class WindowReport {
  public:
    // Adds windows {facility_levels, illness_levels, claims {daily, achievement, main_task}}:
    // what the player bought and claimed in the windows this run.
    static void AddTo(nlohmann::ordered_json& report);
};
