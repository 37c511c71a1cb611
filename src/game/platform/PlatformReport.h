#pragma once

#include <nlohmann/json_fwd.hpp>

// The platform bridge's part of the run report (--report).
class PlatformReport {
  public:
    // Adds ads {requested, rewarded} and analytics {event name: times sent}.
    static void AddTo(nlohmann::ordered_json& report);
};
