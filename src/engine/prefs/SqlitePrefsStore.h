#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in one SQLite file (WAL journal). Each set is its own committed statement, so a
// crash of the game (even kill -9) leaves every value whose set had returned; Save() checkpoints
// the journal with fsync so the values also survive a power cut. The file is locked for as long
// as the store is open: a second running copy gets a PrefsError instead of a shared save.
//
// Opening never replaces, repairs or deletes an existing file: one that is empty, truncated,
// not a database, not a preference store or locked gives a PrefsError naming it. A missing file
// is created whole (built beside it and linked into place), so a crash during the first start
// cannot leave a half-made store.
class SqlitePrefsStore : public PrefsStore {
  public:
    explicit SqlitePrefsStore(std::filesystem::path file);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    std::optional<PrefValue> Get(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

    const std::filesystem::path& File() const { return file_; }

  private:
    void CreateFresh() const;
    void OpenExisting();
    void CheckHeader(uintmax_t size) const;
    void Validate();
    void Prepare();
    void CloseQuietly();
    void StepWrite(sqlite3_stmt* statement, std::string_view key, const char* what);
    [[noreturn]] void Fail(const std::string& what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
