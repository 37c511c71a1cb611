#pragma once

// After a save file replaced the progress: the save store, the achievements, the sound switches
// and the language are read again from the preference store, and the hospital opens anew.
class ProgressReload {
  public:
    static void Reload();
};
