#pragma once

#include <nlohmann/json_fwd.hpp>

struct AutoPlayStats;
class ProgressLog;

// The bot's and the progress log's part of the run report (--report):
//   autoplay   {enabled, taps, actions: {kind: count}}
//   purchases  [{t, kind, group, level, price}] in the order they were made
//   progress   {events: [{t, kind, id}], samples: [[t, silver, prestige, purchases]]}
//   checksum   RunChecksum::Hex() of the end state
class RunReport {
  public:
    // `bot` is null when the run had no bot.
    static void AddTo(nlohmann::ordered_json& report, const AutoPlayStats* bot,
                      const ProgressLog& log);
};
