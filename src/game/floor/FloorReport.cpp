/*
 * Writes the floor's running counters into the run report as three JSON objects. The counters are
 * static, so no live manager is needed to read them; the balance comes from the BeanManager
 * instance and is 0 without one.
 */
#include "game/floor/FloorReport.h"

#include <nlohmann/json.hpp>

#include "game/economy/CoinThrower.h"
#include "game/economy/EarningControl.h"
#include "game/floor/GuestManager.h"
#include "game/save/BeanManager.h"

void FloorReport::AddTo(nlohmann::ordered_json& report) {
    const GuestStats& patients = GuestManager::stats;
    // ordered_json keeps insertion order, so the order of new keys here is their order in the
    // report.
    report["patients"] = {
        {"spawned", patients.spawned}, {"treated", patients.treated}, {"left", patients.left}};
    const CoinStats& coins = CoinThrower::stats;
    report["coins"] = {
        {"thrown", coins.thrown}, {"collected", coins.collected}, {"acorns", coins.acorns}};
    const TipBoxStats& tips = EarningControl::stats;
    report["tip_box"] = {
        {"credited_offline", tips.credited_offline},
        {"credited_per_minute", tips.credited_per_minute},
        {"paid", tips.paid},
        {"doubled", tips.doubled},
        {"balance", BeanManager::HasInstance() ? BeanManager::Instance().TipBalance() : 0}};
}
