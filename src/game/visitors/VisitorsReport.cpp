/*
 * Copies the litter and visitor counters into two sections of the run report, changing nothing but
 * the JSON object passed in.
 */
#include "game/visitors/VisitorsReport.h"

#include <nlohmann/json.hpp>

#include "game/visitors/GarbageManager.h"
#include "game/visitors/SpecialGuestManager.h"

namespace {
// The three counts that all kinds share. ordered_json keeps insertion order, so what AddTo adds to
// the result is written after them.
nlohmann::ordered_json Visits(const VisitorStats& s) {
    return {{"came", s.came}, {"driven_off", s.drivenOff}, {"left_by_time", s.leftByTime}};
}
}  // namespace

void VisitorsReport::AddTo(nlohmann::ordered_json& report) {
    const LitterStats& litter = GarbageManager::stats;
    // Assignment replaces a "litter" section that is already there, so a second call does not add
    // up.
    report["litter"] = {{"spawned", litter.spawned},
                        {"cleared_by_tap", litter.clearedByTap},
                        {"cleared_by_staff", litter.clearedByStaff},
                        {"acorns", litter.acorns}};
    const auto& of = SpecialGuestManager::StatsOf;
    // The extra fields must be set before "visitors" is built below, because that takes copies of
    // these objects.
    nlohmann::ordered_json thief = Visits(of(SpecialGuestName::Sp_xiaotou));
    thief["groups_stolen"] = of(SpecialGuestName::Sp_xiaotou).groupsStolen;
    nlohmann::ordered_json rich = Visits(of(SpecialGuestName::Sp_tuhao));
    rich["acorns"] = of(SpecialGuestName::Sp_tuhao).acorns;
    nlohmann::ordered_json representative = Visits(of(SpecialGuestName::Sp_yiyaodaibiao));
    representative["acorns"] = of(SpecialGuestName::Sp_yiyaodaibiao).acorns;
    report["visitors"] = {{"thief", thief},
                          {"troublemaker", Visits(of(SpecialGuestName::Sp_yinao))},
                          {"rich_visitor", rich},
                          {"representative", representative}};
}
