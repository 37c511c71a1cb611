#pragma once

#include <nlohmann/json_fwd.hpp>

// The HUD's part of the run report (--report).
class HudReport {
  public:
    // Adds publicity {taps, patients, campaigns}.
    static void AddTo(nlohmann::ordered_json& report);
};
