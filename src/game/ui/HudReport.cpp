/*
 * Writes the counters kept in MenuButton::stats into the report, replacing any earlier "publicity"
 * entry.
 */
#include "game/ui/HudReport.h"

#include <nlohmann/json.hpp>

#include "game/ui/MenuButton.h"

void HudReport::AddTo(nlohmann::ordered_json& report) {
    const PublicityStats& stats = MenuButton::stats;
    report["publicity"] = {
        {"taps", stats.taps}, {"patients", stats.patients}, {"campaigns", stats.campaigns}};
}
