#include "game/debug/RunReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/debug/AutoPlayStats.h"
#include "game/debug/ProgressLog.h"
#include "game/debug/RunChecksum.h"

namespace {

// Game seconds to the hundredth, so the report reads the same in every run.
double Seconds(double t) {
    return std::round(t * 100.0) / 100.0;
}

}  // namespace

void RunReport::AddTo(nlohmann::ordered_json& report, const AutoPlayStats* bot,
                      const ProgressLog& log) {
    nlohmann::ordered_json actions = nlohmann::ordered_json::object();
    if (bot != nullptr) {
        for (const auto& [kind, count] : bot->actions)
            actions[kind] = count;
    }
    report["autoplay"] = {{"enabled", bot != nullptr},
                          {"profile", bot != nullptr ? bot->profile : ""},
                          {"visits", bot != nullptr ? bot->visits : 0},
                          {"taps", bot != nullptr ? bot->taps : 0},
                          {"actions", actions}};

    nlohmann::ordered_json purchases = nlohmann::ordered_json::array();
    for (const ProgressLog::Purchase& p : log.purchases()) {
        purchases.push_back({{"t", Seconds(p.t)},
                             {"kind", p.kind},
                             {"group", p.group},
                             {"level", p.level},
                             {"price", p.price}});
    }
    report["purchases"] = purchases;

    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const ProgressLog::Event& e : log.events())
        events.push_back({{"t", Seconds(e.t)}, {"kind", e.kind}, {"id", e.id}});
    nlohmann::ordered_json samples = nlohmann::ordered_json::array();
    for (const ProgressLog::Sample& s : log.samples())
        samples.push_back({Seconds(s.t), s.silver, s.prestige, s.purchases});
    report["progress"] = {{"events", events}, {"samples", samples}};

    report["checksum"] = RunChecksum::Hex();
}
