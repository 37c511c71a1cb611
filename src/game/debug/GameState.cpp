/*
 * Clears the shared managers by calling each one's own ResetForTests in turn; this class holds no
 * state itself.
 */
#include "game/debug/GameState.h"

#include "game/config/DataManager.h"
#include "game/framework/HandleManager.h"
#include "game/save/BeanManager.h"
#include "game/save/GameHooks.h"
#include "game/tasks/AchieveManager.h"

void GameState::Reset() {
    AchieveManager::ResetForTests();
    BeanManager::ResetForTests();
    DataManager::ResetForTests();
    HandleManager::ResetForTests();
    GameHooks::ResetForTests();
}
