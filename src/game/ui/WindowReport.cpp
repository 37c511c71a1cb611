/*
 * Copies the run's counters from the shared PurchaseStats into the report.
 */
#include "game/ui/WindowReport.h"

#include <nlohmann/json.hpp>

#include "game/ui/PurchaseStats.h"

void WindowReport::AddTo(nlohmann::ordered_json& report) {
    const PurchaseStats& stats = PurchaseStats::Get();
    // Assigning replaces an earlier "windows" entry; ordered_json keeps the keys in the order
    // written here.
    report["windows"] = {{"facility_levels", stats.facilityLevels},
                         {"illness_levels", stats.illnessLevels},
                         {"claims",
                          {{"daily", stats.dailyClaims},
                           {"achievement", stats.achieveClaims},
                           {"main_task", stats.mainTaskClaims}}}};
}
