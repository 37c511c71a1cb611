/*
 * Takes a non-blocking flock on a file and records its device and inode in a process-wide set, so
 * that a second attempt in this process is turned away before the file is opened. One mutex guards
 * the set from the check to the insertion.
 */
#include "engine/prefs/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <utility>

namespace engine {

namespace {

using FileId = std::pair<uint64_t, uint64_t>;

std::mutex& HeldMutex() {
    static std::mutex mutex;
    return mutex;
}

std::set<FileId>& HeldFiles() {
    static std::set<FileId> held;
    return held;
}

}  // namespace

bool FileLock::TryLock(const std::filesystem::path& file, std::error_code& error) {
    error.clear();
    // Must run before the guard below is taken: Release locks the same mutex, which is not
    // recursive.
    Release();
    struct stat before {};
    if (::stat(file.c_str(), &before) != 0) {
        error.assign(errno, std::generic_category());
        return false;
    }
    const std::lock_guard<std::mutex> guard(HeldMutex());
    if (HeldFiles().contains({before.st_dev, before.st_ino})) {
        return false;
    }
    // Close-on-exec, so a program we start never inherits the lock.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error.assign(errno, std::generic_category());
        return false;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once because close may overwrite errno.
        const int failure = errno;
        ::close(fd);
        if (failure != EWOULDBLOCK) {
            error.assign(failure, std::generic_category());
        }
        return false;
    }
    fd_ = fd;
    device_ = opened.st_dev;
    inode_ = opened.st_ino;
    HeldFiles().insert({device_, inode_});
    return true;
}

void FileLock::Release() {
    if (fd_ < 0) {
        return;
    }
    // The listing goes and the descriptor closes under one guard, so another TryLock sees both or
    // neither.
    const std::lock_guard<std::mutex> guard(HeldMutex());
    HeldFiles().erase({device_, inode_});
    ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
