#include "engine/prefs/PrefsTransaction.h"

#include "engine/prefs/PlayerPrefs.h"

namespace engine {

PrefsTransaction::PrefsTransaction() {
    PlayerPrefs::EnterTransaction();
}

PrefsTransaction::~PrefsTransaction() {
    if (open_) {
        PlayerPrefs::AbandonTransaction();
    }
}

void PrefsTransaction::Commit() {
    if (!open_) {
        return;
    }
    // Closed first: a commit that throws has already ended the scope.
    open_ = false;
    PlayerPrefs::CommitTransaction();
}

}  // namespace engine
