#include "game/save/GameHooks.h"

GameHooks& GameHooks::Get() {
    static GameHooks hooks;
    return hooks;
}

void GameHooks::Reset() {
    Get() = GameHooks{};
}

void GameHooks::SetCameraPos(int region) {
    if (Get().setCameraPos) {
        Get().setCameraPos(region);
    }
}

void GameHooks::ReScanAStar() {
    if (Get().reScanAStar) {
        Get().reScanAStar();
    }
}

void GameHooks::CloseAllWindows() {
    if (Get().closeAllWindows) {
        Get().closeAllWindows();
    }
}

void GameHooks::OnEmployeeBeanUpdate(int group, int lv) {
    if (Get().onEmployeeBeanUpdate) {
        Get().onEmployeeBeanUpdate(group, lv);
    }
}
