#include "engine/prefs/PrefsFlusher.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <utility>

#include "engine/prefs/PrefsError.h"

namespace engine {

namespace {

// Waits for the game's connection only in the rare moments both touch the journal's index.
constexpr int kBusyWaitMs = 1000;
constexpr int kBusyRetries = 1000;

// fsync of a file by name; errno's text on failure, empty on success.
std::string SyncFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::strerror(errno);
    }
    const int rc = ::fsync(fd);
    const int failure = errno;
    ::close(fd);
    return rc == 0 ? std::string() : std::strerror(failure);
}

}  // namespace

PrefsFlusher::PrefsFlusher(std::filesystem::path file, std::function<void()> beforeFlush)
    : file_(std::move(file)), beforeFlush_(std::move(beforeFlush)) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        // Only the game's connection checkpoints on closing, once the flusher is gone.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db_, kBusyWaitMs);
        // NORMAL or FULL: with OFF a checkpoint would skip its fsyncs.
        rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL; PRAGMA schema_version;", nullptr,
                          nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        const std::string error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        CloseConnection();
        throw PrefsError(file_, "cannot be opened for saving (" + error + ")");
    }
    thread_ = std::thread([this] { Run(); });
}

void PrefsFlusher::Request() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++requested_;
    }
    wake_.notify_one();
}

void PrefsFlusher::RequestCheckpoint() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++requested_;
        checkpointWanted_ = true;
    }
    wake_.notify_one();
}

void PrefsFlusher::CheckpointAtNextFlush() {
    const std::lock_guard<std::mutex> lock(mutex_);
    checkpointWanted_ = true;
}

void PrefsFlusher::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    const uint64_t target = requested_;
    idle_.wait(lock, [&] { return done_ >= target || stopping_; });
}

void PrefsFlusher::Stop() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
    CloseConnection();
}

std::string PrefsFlusher::TakeError() {
    const std::lock_guard<std::mutex> lock(mutex_);
    hasError_.store(false, std::memory_order_release);
    return std::exchange(error_, std::string());
}

uint64_t PrefsFlusher::FlushCount() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return flushes_;
}

void PrefsFlusher::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || done_ < requested_; });
        if (stopping_) {
            break;
        }
        // Every request so far is covered by this one flush.
        const uint64_t target = requested_;
        const bool checkpoint = std::exchange(checkpointWanted_, false);
        lock.unlock();
        std::string error;
        bool complete = true;
        try {
            if (beforeFlush_) {
                beforeFlush_();
            }
            error = checkpoint ? Checkpoint(complete) : SyncJournal();
        } catch (const std::exception& e) {
            error = Failure(std::string("saving failed (") + e.what() + ")");
        }
        lock.lock();
        // The game's commits kept part of the journal from the file: the next flush tries again,
        // so the journal can start over once the game pauses.
        checkpointWanted_ = checkpointWanted_ || !complete;
        done_ = target;
        ++flushes_;
        if (!error.empty() && error_.empty()) {
            error_ = std::move(error);
            hasError_.store(true, std::memory_order_release);
        }
        idle_.notify_all();
    }
    idle_.notify_all();
}

std::string PrefsFlusher::SyncJournal() const {
    // SQLite writes every commit into the journal before the set returns; our fsync of that file
    // is what synchronous=FULL would do at each commit. (The file's own pages are synced by each
    // checkpoint before the journal may start over.)
    std::filesystem::path journal = file_;
    journal += "-wal";
    std::error_code ec;
    if (!std::filesystem::exists(journal, ec)) {
        return {};
    }
    const std::string error = SyncFile(journal);
    return error.empty() ? error : Failure("saving failed (syncing the journal: " + error + ")");
}

std::string PrefsFlusher::Checkpoint(bool& complete) {
    // With synchronous=NORMAL the checkpoint fsyncs the journal before copying it into the file
    // and the file after, so everything committed before it is on disk when it returns.
    int journalFrames = 0;
    int copiedFrames = 0;
    int rc = SQLITE_OK;
    for (int attempt = 0;; ++attempt) {
        rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &journalFrames,
                                       &copiedFrames);
        if ((rc & 0xff) != SQLITE_BUSY || attempt == kBusyRetries) {
            break;
        }
        // A passive checkpoint does not wait: it met a commit of the game's connection halfway
        // through the journal's index, which takes microseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (rc != SQLITE_OK) {
        return Failure(std::string("saving failed (") + sqlite3_errmsg(db_) + ")");
    }
    complete = copiedFrames >= journalFrames;
    if (complete) {
        completeCheckpoints_.fetch_add(1, std::memory_order_acq_rel);
    }
    if (!complete) {
        // A reader held part of the journal back, and a checkpoint with nothing to copy skips
        // its fsync: the journal itself must still reach the disk.
        std::filesystem::path journal = file_;
        journal += "-wal";
        const std::string error = SyncFile(journal);
        if (!error.empty()) {
            return Failure("saving failed (syncing the journal: " + error + ")");
        }
    }
    return {};
}

std::string PrefsFlusher::Failure(const std::string& what) const {
    return PrefsError(file_, what).what();
}

void PrefsFlusher::CloseConnection() {
    sqlite3_close(db_);
    db_ = nullptr;
}

}  // namespace engine
