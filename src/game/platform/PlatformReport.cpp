/*
 * Copies the run's advert counters and sent-event counts into the report.
 */
#include "game/platform/PlatformReport.h"

#include <nlohmann/json.hpp>

#include "game/platform/AdsPlatform.h"
#include "game/platform/AnalyticsManager.h"

void PlatformReport::AddTo(nlohmann::ordered_json& report) {
    report["ads"] = {{"requested", AdsPlatform::stats.requested},
                     {"rewarded", AdsPlatform::stats.rewarded}};
    // Made an object explicitly: with no events sent it is written as {} instead of null.
    nlohmann::ordered_json analytics = nlohmann::ordered_json::object();
    for (const auto& [name, count] : AnalyticsManager::SentCounts())
        analytics[name] = count;
    report["analytics"] = analytics;
}
