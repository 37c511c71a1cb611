#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace engine {

// An advisory lock (flock) on a file, held until Release or destruction. flock and the POSIX
// record locks SQLite takes on the same file never meet, so it can lock the database itself.
//
// Within one process holders are also listed by inode, and a second lock on a held file is
// refused without opening it: closing any descriptor of a file drops every POSIX lock the
// process has on it, SQLite's included.
class FileLock {
  public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // True when the lock is taken. False when another holder (this process or another) has it,
    // with `error` clear, or when the file cannot be opened, with `error` set.
    bool TryLock(const std::filesystem::path& file, std::error_code& error);
    void Release();
    bool Held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    uint64_t device_ = 0;
    uint64_t inode_ = 0;
};

}  // namespace engine
