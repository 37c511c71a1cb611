#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/skeletal/SkeletonData.h"

namespace engine {

// Skeleton files read and parsed on worker threads ahead of the figures that need them: a
// skeleton is a large JSON text, and parsing one when its first figure wakes up holds that frame.
// Whatever a worker has not begun when it is asked for is parsed by the asker, so nothing waits
// longer than it would have anyway. Results are the parser's own, failures included.
class SkeletonPrefetch {
  public:
    SkeletonPrefetch() = default;
    ~SkeletonPrefetch();
    SkeletonPrefetch(const SkeletonPrefetch&) = delete;
    SkeletonPrefetch& operator=(const SkeletonPrefetch&) = delete;

    // A file to parse, named in messages as `resourcePath` (as SkeletonCache::Get names it).
    struct File {
        std::string resourcePath;
        std::string path;
    };
    // Starts `threads` workers on `files`; a prefetch already running is stopped first.
    void Start(std::vector<File> files, unsigned threads);
    // Stops the workers once their current file is done; what they had not begun is dropped.
    void Stop();

    // The skeleton of `resourcePath` if it was prefetched: waits for the worker that is
    // parsing it, or parses it here when none began; rethrows its SkeletonError. Null when
    // it was not among the files (or was taken already).
    std::shared_ptr<const SkeletonData> Take(const std::string& resourcePath);

  private:
    struct Job {
        File file;
        std::mutex mutex;
        std::condition_variable finished;
        bool claimed = false;
        bool done = false;
        std::shared_ptr<const SkeletonData> data;
        std::exception_ptr error;
    };
    static void Run(Job& job);
    void Work();

    std::vector<std::shared_ptr<Job>> jobs_;
    std::map<std::string, std::shared_ptr<Job>> byPath_;
    std::atomic<size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

}  // namespace engine
