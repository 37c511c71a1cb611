#pragma once

namespace engine {

// Groups the sets of one change so that they are stored together or not at all:
//
//   {
//       engine::PrefsTransaction transaction;
//       PlayerPrefs::SetString("PlayerSilver", ...);
//       PlayerPrefs::SetString("Adorn", ...);
//       transaction.Commit();
//   }
//
// A scope left without Commit (an exception went through it) rolls its sets back. A scope
// opened inside another joins it: only the outermost one commits, and an inner one left without
// Commit condemns the whole transaction, whose Commit then rolls back and throws PrefsError.
// Outside any scope every set still commits at once. A crash before the outermost Commit has
// returned leaves none of the sets; after it, all of them.
class PrefsTransaction {
  public:
    PrefsTransaction();
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    void Commit();

  private:
    bool open_ = true;
};

}  // namespace engine
