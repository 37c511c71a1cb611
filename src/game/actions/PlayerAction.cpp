#include "game/actions/PlayerAction.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsTransaction.h"

Refusal PlayerAction::Run() {
    const Refusal refusal = Check();
    if (refusal != Refusal::none) {
        return refusal;
    }
    {
        engine::PrefsTransaction transaction;
        Apply();
        transaction.Commit();
    }
    // What the player paid for or was given goes to the disk at once, not with the merged saves.
    engine::PlayerPrefs::SaveNow();
    Announce();
    return Refusal::none;
}
