/*
 * Copies four figures from the save store once HasInstance confirms it exists; their order must
 * match SaveReport's fields.
 */
#include "game/save/SaveReport.h"

#include "game/save/BeanManager.h"

std::optional<SaveReport> SaveReport::Read() {
    if (!BeanManager::HasInstance()) {
        return std::nullopt;
    }
    const BeanManager& store = BeanManager::Instance();
    return SaveReport{store.GetPlayerSilver(), store.GetPlayerPrestige(), store.GetPlayerGold(),
                      store.GetPlayerLoginDays()};
}
