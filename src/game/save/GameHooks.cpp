#include "game/save/GameHooks.h"

GameHooks& GameHooks::Get() {
    static GameHooks hooks;
    return hooks;
}

void GameHooks::Reset() {
    Get() = GameHooks{};
}

void GameHooks::OnEmployeeBeanUpdate(int group, int lv) {
    if (Get().onEmployeeBeanUpdate) {
        Get().onEmployeeBeanUpdate(group, lv);
    }
}
