/*
 * Builds the run report as one JSON object, section by section. AddTo runs the helpers in a fixed
 * order, and as ordered_json keeps keys in the order they were added, that order is also the
 * layout of the report. Counters come from the run state, the wallet and staff levels from the
 * save, and purchases, events and samples from the progress log. The checksum goes in last and is
 * worked out from the live game, so the report has to be made while the end state still stands.
 */
#include "game/debug/RunReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/config/DataManager.h"
#include "game/config/SpecialGuestName.h"
#include "game/debug/AutoPlayStats.h"
#include "game/debug/ProgressLog.h"
#include "game/debug/RunChecksum.h"
#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/save/SaveReport.h"

namespace {

// Game seconds to the hundredth, so the report reads the same in every run.
double Seconds(double t) {
    // For example 12.3456 becomes 1234.56, rounds to 1235 and is reported as 12.35.
    return std::round(t * 100.0) / 100.0;
}

// {name: count} from a list of (name, count) pairs, in its order.
template <class Pairs>
nlohmann::ordered_json Counts(const Pairs& counts) {
    // Made an object at once, so an empty list reads {} and not null. If a name came twice, the
    // later count would replace the earlier one.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, count] : counts)
        out[name] = count;
    return out;
}

void AddSave(nlohmann::ordered_json& report) {
    // Without a save store (the run ended before the boot made one) the wallet reads empty.
    const SaveReport save = SaveReport::Read().value_or(SaveReport{});
    report["login_day"] = save.login_day;
    // The JSON library turns a braced list into an object when each item is a pair that starts
    // with a string; the nested lists further down rely on the same rule.
    report["wallet"] = {{"silver", save.silver}, {"prestige", save.prestige}, {"gold", save.gold}};
    // The guide index and the notify counts are static, so they are reported even when there is no
    // save store.
    report["guide_index"] = GuideManager::guideIndex;
    report["notify"] = Counts(HandleManager::NotifyCounts());
}

void AddFloor(nlohmann::ordered_json& report, const RunState& run) {
    const GuestStats& patients = run.patients;
    report["patients"] = {
        {"spawned", patients.spawned}, {"treated", patients.treated}, {"left", patients.left}};
    const CoinStats& coins = run.coins;
    report["coins"] = {
        {"thrown", coins.thrown}, {"collected", coins.collected}, {"acorns", coins.acorns}};
    const TipBoxStats& tips = run.tipBox;
    // The first four numbers were counted during the run; the balance is what the save holds now,
    // and 0 when there is no store.
    report["tip_box"] = {
        {"credited_offline", tips.credited_offline},
        {"credited_per_minute", tips.credited_per_minute},
        {"paid", tips.paid},
        {"doubled", tips.doubled},
        {"balance", BeanManager::HasInstance() ? BeanManager::Instance().TipBalance() : 0}};
}

// The three counts that all visitor kinds share. It returns a new object, so a caller can append
// its kind's own numbers after them.
nlohmann::ordered_json Visits(const VisitorStats& s) {
    return {{"came", s.came}, {"driven_off", s.drivenOff}, {"left_by_time", s.leftByTime}};
}

void AddVisitors(nlohmann::ordered_json& report, const RunState& run) {
    const LitterStats& litter = run.litter;
    report["litter"] = {{"spawned", litter.spawned},
                        {"cleared_by_tap", litter.clearedByTap},
                        {"cleared_by_staff", litter.clearedByStaff},
                        {"acorns", litter.acorns}};
    const VisitorStats& thiefStats = run.visitor(SpecialGuestName::Sp_xiaotou);
    nlohmann::ordered_json thief = Visits(thiefStats);
    thief["groups_stolen"] = thiefStats.groupsStolen;
    nlohmann::ordered_json rich = Visits(run.visitor(SpecialGuestName::Sp_tuhao));
    rich["acorns"] = run.visitor(SpecialGuestName::Sp_tuhao).acorns;
    const VisitorStats& representativeStats = run.visitor(SpecialGuestName::Sp_yiyaodaibiao);
    nlohmann::ordered_json representative = Visits(representativeStats);
    representative["acorns"] = representativeStats.acorns;
    // The troublemaker has no number of its own, so its shared counts go in as they are.
    report["visitors"] = {{"thief", thief},
                          {"troublemaker", Visits(run.visitor(SpecialGuestName::Sp_yinao))},
                          {"rich_visitor", rich},
                          {"representative", representative}};
}

void AddPlatform(nlohmann::ordered_json& report, const RunState& run) {
    report["ads"] = {{"requested", run.ads.requested}, {"rewarded", run.ads.rewarded}};
    report["analytics"] = Counts(AnalyticsManager::SentCounts());
}

// Every staff group with its level, whether it is at work at the end, the game second of a
// hire in this run (else null) and the shifts the check started; then the work the staff did.
void AddStaff(nlohmann::ordered_json& report, const RunState& run) {
    const StaffStats& stats = run.staff;
    nlohmann::ordered_json groups = nlohmann::ordered_json::object();
    const BeanManager& beans = BeanManager::Instance();
    // Goes through the staff table and not the save, so groups that were never hired are listed
    // too, at level 0.
    for (const auto& [key, levels] : DataManager::Instance().Employees()) {
        const EmployeeBean* bean = beans.GetAllEmployeeBean().Find(key);
        // Stays at its defaults when the run has no record of the group, which then reports no
        // shifts and no hire time.
        StaffStats::Group done;
        if (levels.empty())
            continue;
        // The run's records are found by group number, taken from the first level row, while the
        // report names the group by its table key. The empty test above must come first, as
        // front() needs a row.
        if (const auto it = stats.groups.find(levels.front().Group); it != stats.groups.end())
            done = it->second;
        // Null unless the group was hired in this run, so a group hired earlier shows a level
        // above 0 together with a null hired_at.
        nlohmann::ordered_json hiredAt = nullptr;
        if (done.hiredAt)
            hiredAt = Seconds(*done.hiredAt);
        // A work state only counts for a hired group: level 0 with work state 1 still reports
        // working as false.
        const bool hired = bean != nullptr && bean->lv > 0;
        groups[key] = {{"level", bean != nullptr ? bean->lv : 0},
                       {"working", hired && bean->workState == 1},
                       {"hired_at", hiredAt},
                       {"shifts", {{"work", done.workShifts}, {"rest", done.restShifts}}}};
    }
    // auto_served is counted with the patients but reported here, as it is work the staff did.
    report["staff"] = {{"groups", groups},
                       {"tips", stats.tips},
                       {"coin_groups_collected", stats.coinGroupsCollected},
                       {"litter_swept", stats.litterSwept},
                       {"blows", stats.blows},
                       {"auto_served", run.patients.autoServed}};
}

// What the HUD's publicity buttons did, and what the player bought and claimed in the windows.
void AddHud(nlohmann::ordered_json& report, const RunState& run) {
    const PublicityStats& publicity = run.publicity;
    report["publicity"] = {{"taps", publicity.taps},
                           {"patients", publicity.patients},
                           {"campaigns", publicity.campaigns}};
    const PurchaseStats& windows = run.windows;
    // Levels bought and rewards claimed are kept apart, with the claims split by the kind of task
    // they came from.
    report["windows"] = {{"facility_levels", windows.facilityLevels},
                         {"illness_levels", windows.illnessLevels},
                         {"claims",
                          {{"daily", windows.dailyClaims},
                           {"achievement", windows.achieveClaims},
                           {"main_task", windows.mainTaskClaims}}}};
}

}  // namespace

// Adds to whatever the report already holds: keys set before the call keep their place, and one
// with the same name as a section here gets the new value.
void RunReport::AddTo(nlohmann::ordered_json& report, const RunState& run, const AutoPlayStats* bot,
                      const ProgressLog& log) {
    AddSave(report);
    AddFloor(report, run);
    AddVisitors(report, run);
    AddPlatform(report, run);
    AddStaff(report, run);
    AddHud(report, run);

    // Stays an empty object when the run had no bot.
    nlohmann::ordered_json actions = nlohmann::ordered_json::object();
    if (bot != nullptr) {
        for (const auto& [kind, count] : bot->actions)
            actions[kind] = count;
    }
    // The section has the same keys with and without a bot, so a reader need not test for them;
    // "enabled" tells a bot that did nothing from no bot at all.
    report["autoplay"] = {{"enabled", bot != nullptr},
                          {"profile", bot != nullptr ? bot->profile : ""},
                          {"visits", bot != nullptr ? bot->visits : 0},
                          {"taps", bot != nullptr ? bot->taps : 0},
                          {"actions", actions}};

    // Made an array at once, so a run without purchases reads [] and not null. The events and
    // samples below do the same.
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
    // Each sample is a bare row to keep the long list short. It starts with a number and not a
    // string, so it stays an array: 200 silver, 3 prestige and 1 purchase at 15 s give [15.0, 200,
    // 3, 1].
    for (const ProgressLog::Sample& s : log.samples())
        samples.push_back({Seconds(s.t), s.silver, s.prestige, s.purchases});
    report["progress"] = {{"events", events}, {"samples", samples}};

    report["checksum"] = RunChecksum::Hex();
}
