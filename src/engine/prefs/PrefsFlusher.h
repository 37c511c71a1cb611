#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

// Makes a preference file durable off the game's thread, so the game's frame never waits for the
// disk. A flush fsyncs the journal, where every commit already is: that touches none of SQLite's
// locks, so the game's sets go on meanwhile. Now and then, when the journal has grown, it also
// checkpoints the journal into the file on a connection of its own (SQLite fsyncs both); a
// checkpoint holds locks a set may have to wait for, which is why it is not done on every flush.
// Requests that arrive while a flush runs are merged into one more flush.
//
// A failure is kept until the owner takes it on the main thread, which logs and throws it: the
// engine's log is not for other threads.
class PrefsFlusher {
  public:
    // Opens the flusher's connection to `file` (a validated store in WAL mode) and starts the
    // thread. `beforeFlush`, when set, runs on the thread before each flush (tests hold or fail
    // a flush there). Throws PrefsError naming the file.
    PrefsFlusher(std::filesystem::path file, std::function<void()> beforeFlush);
    ~PrefsFlusher() { Stop(); }
    PrefsFlusher(const PrefsFlusher&) = delete;
    PrefsFlusher& operator=(const PrefsFlusher&) = delete;

    // Everything committed before this call becomes durable at the end of a later flush.
    void Request();
    // The same, and the flush also copies the journal into the file.
    void RequestCheckpoint();
    // The next flush, whenever it is asked for, also copies the journal into the file.
    void CheckpointAtNextFlush();
    // Blocks until every flush asked for before the call has run.
    void WaitIdle();
    // Ends the thread after the flush under way (requests not begun are dropped: closing the
    // store checkpoints anyway) and closes the connection.
    void Stop();

    bool HasError() const { return hasError_.load(std::memory_order_acquire); }
    // The first failure since the last take, as a PrefsError message; empty when none.
    std::string TakeError();
    uint64_t FlushCount() const;
    // Checkpoints that took the whole journal into the file so far.
    uint64_t CompleteCheckpoints() const {
        return completeCheckpoints_.load(std::memory_order_acquire);
    }

  private:
    void Run();
    // One checkpoint with its fsyncs; the failure message, or empty. `complete`: the whole
    // journal is in the file.
    std::string Checkpoint(bool& complete);
    // fsync of the journal alone; the failure message, or empty.
    std::string SyncJournal() const;
    std::string Failure(const std::string& what) const;
    void CloseConnection();

    std::filesystem::path file_;
    std::function<void()> beforeFlush_;
    sqlite3* db_ = nullptr;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    uint64_t requested_ = 0;
    uint64_t done_ = 0;
    uint64_t flushes_ = 0;
    bool checkpointWanted_ = false;
    bool stopping_ = false;
    std::string error_;
    std::atomic<bool> hasError_{false};
    std::atomic<uint64_t> completeCheckpoints_{0};
    std::thread thread_;
};

}  // namespace engine
