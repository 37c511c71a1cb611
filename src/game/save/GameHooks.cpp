/*
 * Holds one process-wide set of callback slots and forwards a call only when its slot is filled.
 */
#include "game/save/GameHooks.h"

GameHooks& GameHooks::Instance() {
    static GameHooks hooks;
    return hooks;
}

void GameHooks::ResetForTests() {
    Instance() = GameHooks{};
}

void GameHooks::OnEmployeeBeanUpdate(int group, int lv) {
    if (Instance().onEmployeeBeanUpdate) {
        Instance().onEmployeeBeanUpdate(group, lv);
    }
}
