#include "game/boot/GameReport.h"

#include <nlohmann/json.hpp>

#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/save/SaveReport.h"

void GameReport::AddTo(nlohmann::ordered_json& report) {
    // Without a save store (the run ended before the boot made one) the wallet reads empty.
    const SaveReport save = SaveReport::Read().value_or(SaveReport{});
    report["login_day"] = save.login_day;
    report["wallet"] = {{"silver", save.silver}, {"prestige", save.prestige}, {"gold", save.gold}};
    report["guide_index"] = GuideManager::guideIndex;
    nlohmann::ordered_json notify = nlohmann::ordered_json::object();
    for (const auto& [name, count] : HandleManager::NotifyCounts())
        notify[name] = count;
    report["notify"] = notify;
}
