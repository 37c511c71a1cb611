#include "game/actions/PlayerAction.h"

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
    Announce();
    return Refusal::none;
}
