#pragma once

#include <nlohmann/json_fwd.hpp>

struct AutoPlayStats;
class ProgressLog;
struct RunState;

// The run report (--report), from the run state, the save store and the bot's and the
// progress log's records:
//   login_day, wallet {silver, prestige, gold}, guide_index, notify {kind: count}
//   patients {spawned, treated, left}, coins {thrown, collected, acorns}
//   tip_box {credited_offline, credited_per_minute, paid, doubled, balance}
//   litter {spawned, cleared_by_tap, cleared_by_staff, acorns}
//   visitors: per kind {came, driven_off, left_by_time}, the thief's groups_stolen, the rich
//     visitor's and the representative's acorns
//   ads {requested, rewarded}, analytics {event name: times sent}
//   staff {groups: {key: {level, working, hired_at, shifts {work, rest}}}, tips,
//     coin_groups_collected, litter_swept, blows, auto_served}
//   publicity {taps, patients, campaigns}
//   windows {facility_levels, illness_levels, claims {daily, achievement, main_task}}
//   autoplay   {enabled, taps, actions: {kind: count}}
//   purchases  [{t, kind, group, level, price}] in the order they were made
//   progress   {events: [{t, kind, id}], samples: [[t, silver, prestige, purchases]]}
//   checksum   RunChecksum::Hex() of the end state
class RunReport {
  public:
    // `bot` is null when the run had no bot.
    static void AddTo(nlohmann::ordered_json& report, const RunState& run, const AutoPlayStats* bot,
                      const ProgressLog& log);
};
