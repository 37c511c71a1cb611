#pragma once

// The run-wide state of the game's plain managers: the tables and tuning asset, the save store,
// the achievements, the event hub's lists and counts, and the scene hooks.
class GameState {
  public:
    // Forgets all of it, so the next access creates each anew from the preference store and
    // resources in use (tests call it between cases). The preference store and the clock are
    // left as they are.
    static void Reset();
};
