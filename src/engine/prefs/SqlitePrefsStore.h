#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/prefs/FileLock.h"
#include "engine/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsFlusher;

// Preferences in one SQLite file (WAL journal). Outside a frame each set is its own committed
// statement, so a crash of the game (even kill -9) leaves every value whose set had returned;
// inside a transaction the sets commit together when it does. Inside a frame (BeginFrame to
// EndFrame) the sets gather in one transaction that a frame end commits: the end of a frame that
// asks for a flush (a SaveNow, or a Save whose merged flush is due), else the first frame end
// `commitIntervalSeconds` after the first frame of the batch ended. So frames write each changed
// page into the journal once, and a crash leaves every value of the last such commit: it loses
// the sets of a few seconds that no flush waited for (the game's progress), never a SaveNow's.
// A transaction inside a frame is a savepoint of it, still all or nothing. Anything outside a
// frame commits the carried batch first. A Save asked for inside a transaction is passed to the
// flusher at its commit, when there is something committed to make durable.
//
// Making values durable (fsync) takes milliseconds, so it never happens on the caller's thread:
// Save() returns at once and a background flusher fsyncs the journal, after which everything set
// before the Save also survives a power cut. Saves asked for inside frames are merged: the
// flusher runs at a frame end at most once every `flushIntervalSeconds` of the frame clock for
// them, and at the next frame end for a SaveNow. Once the journal passes `checkpointPages` the
// flusher also checkpoints it into the file on a connection of its own; SQLite's own automatic
// checkpoint, which would run inside a set, is off. A flush that fails is logged and thrown by
// the next call. Close() commits the frame's sets, waits for the flusher and checkpoints
// everything.
//
// The database file itself carries an advisory lock (flock) for as long as the store is open, so
// the data folder holds nothing but the store: a second running copy, or a second store in this
// process, gets a PrefsError instead of a shared save.
//
// Opening never deletes an existing file: one that is empty, truncated, not a database, not a
// preference store or locked gives a PrefsError naming it. A store that fails its integrity
// check (a damaged index, say) is kept aside as "<file>.damaged-<time>" and rebuilt from the
// rows its table still gives, which is logged. A missing file
// is created whole (built beside it and linked into place), so a crash during the first start
// cannot leave a half-made store.
class SqlitePrefsStore : public PrefsStore {
  public:
    // Small pages: every change puts its whole page into the journal, and the game's changes
    // are a few hundred bytes, made every second.
    static constexpr int kPageSize = 512;
    // Journal pages after which the flusher checkpoints (about 2 MB: each checkpoint costs two
    // fsyncs).
    static constexpr int kCheckpointPages = 4096;
    // What the journal is cut back to when it starts over after a checkpoint.
    static constexpr int64_t kJournalLimitBytes = 1 << 20;

    // Frame-clock seconds between two flushes that frames' Saves ask for: the game asks on
    // every bit of task progress, and every flush is an fsync that wears a phone's flash. What
    // the player buys or claims is flushed at once (SaveNow).
    static constexpr double kFlushIntervalSeconds = 60;
    // Frame-clock seconds the sets of frames that no flush waits for may wait for their commit:
    // the game moves a counter in a whole task record almost every second, and every commit
    // puts the record's pages into the journal again.
    static constexpr double kCommitIntervalSeconds = 2;

    struct Options {
        // Journal pages after which the flusher checkpoints without waiting for a Save.
        int checkpointPages = kCheckpointPages;
        double flushIntervalSeconds = kFlushIntervalSeconds;
        double commitIntervalSeconds = kCommitIntervalSeconds;
        // Runs on the flusher's thread before each flush (tests hold or fail a flush there).
        std::function<void()> beforeFlush;
        // Where no thread may run (a browser): no flusher; after every commit and every Save
        // this runs on the caller's thread to copy the file to durable storage. The store then
        // keeps its one connection in exclusive mode, so SQLite needs no shared memory.
        std::function<void()> persist;
    };

    explicit SqlitePrefsStore(std::filesystem::path file);
    SqlitePrefsStore(std::filesystem::path file, Options options);
    // Closes; a failure is logged, not thrown.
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
    std::vector<std::string> Keys() const override;
    std::string DescribeOther(std::string_view key) const override;
    void CopyValue(std::string_view from, std::string_view to) override;
    void BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() override;
    void Save() override;
    void SaveNow() override;
    void BeginFrame() override;
    void EndFrame(double now) override;
    void WaitForFlush() override;
    void Close() override;

    const std::filesystem::path& File() const { return file_; }
    // Flushes the flusher has run (each may cover many requests).
    uint64_t FlushCount() const;

  private:
    void CreateFresh() const;
    void RemoveDeadBuildings() const;
    void Lock();
    void OpenExisting();
    void CheckHeader(uintmax_t size) const;
    void UseSmallPages() const;
    // Validates the file (or rebuilds a damaged one); true when it still has to be converted to
    // small pages.
    bool Look(bool hadWal);
    // The integrity check's verdict ("ok" or the first fault); throws for files that are not
    // readable preference stores at all.
    std::string Validate(sqlite3* db) const;
    // Keeps a damaged store aside and builds a new one from the rows that can still be read.
    void Rebuild(sqlite3* look, const std::string& verdict);
    void OpenConnection();
    void Prepare();
    void FinalizeStatements();
    void CloseQuietly();
    void ThrowIfFlushFailed() const;
    void Persist() const;
    void StepWrite(sqlite3_stmt* statement, std::string_view key, const char* what);
    // A set or delete: inside a frame it goes into the frame's transaction.
    void Write(sqlite3_stmt* statement, std::string_view key, const char* what);
    // The frame's own transaction, begun at its first write.
    void OpenBatch();
    void CommitBatch();
    // The batch carried past its frames' end is committed before anything outside a frame.
    void CommitCarriedBatch();
    // Hands a flush to the flusher (or the browser's copy) now.
    void RequestFlush();
    // `key` already holds this float, bit for bit: a set of it changes nothing and is not
    // written, nor copied out by `persist`.
    bool HoldsFloat(std::string_view key, float value) const;
    // Runs onRow(statement) on the row of `key`, when there is one.
    template <class OnRow>
    void LookUp(std::string_view key, OnRow onRow) const;
    [[noreturn]] void Fail(const std::string& what) const;

    std::filesystem::path file_;
    Options options_;
    FileLock lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* upsertChanged_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* copy_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* savepoint_ = nullptr;
    sqlite3_stmt* release_ = nullptr;
    sqlite3_stmt* rollbackTo_ = nullptr;
    bool inTransaction_ = false;
    bool flushAtCommit_ = false;
    bool inFrame_ = false;
    bool batchOpen_ = false;
    // Saves asked for inside frames, not yet handed to the flusher.
    bool saveWanted_ = false;
    bool saveNowWanted_ = false;
    double lastFlushAt_ = -1e300;
    // Frame clock at the first frame end the open batch was carried past.
    std::optional<double> batchSince_;
    // Journal pages at which the next checkpoint is asked for.
    int checkpointAt_ = 0;
    bool journalPastThreshold_ = false;  // as the last commit found the journal
    uint64_t checkpointsAtBatch_ = 0;    // the flusher's whole checkpoints when the batch began
    std::unique_ptr<PrefsFlusher> flusher_;
};

}  // namespace engine
