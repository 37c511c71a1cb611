#pragma once

#include <functional>

// Calls from the save store into the hospital scene, set by the floor and boot code while their
// objects live. An empty slot does nothing, so the store works without a scene (tests, tools).
struct GameHooks {
    std::function<void(int group, int lv)> onEmployeeBeanUpdate;  // a staff group was hired

    static GameHooks& Instance();
    // Empties every slot.
    static void ResetForTests();

    static void OnEmployeeBeanUpdate(int group, int lv);
};
