#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// One entry of the back-key window stack: the window's root object (null once destroyed) and
// its close operation, which runs at most once.
class CloseFunc {
  public:
    CloseFunc(engine::GameObject* window, std::function<void()> close)
        : obj(window), closeW(std::move(close)) {}

    engine::Ref<engine::GameObject> obj;
    std::function<void()> closeW;

    // Runs the close operation if one is held, then forgets it.
    void closeWindow() {
        auto close = std::move(closeW);
        closeW = nullptr;
        if (close)
            close();
    }
};
