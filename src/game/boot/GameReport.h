#pragma once

#include <nlohmann/json_fwd.hpp>

// The game's part of the run report (--report).
class GameReport {
  public:
    // Adds login_day, wallet {silver, prestige, gold}, guide_index and notify {kind: count}.
    static void AddTo(nlohmann::ordered_json& report);
};
