/*
 * Spreads file parsing over worker threads and hands each result out once. Start fills the job
 * list before any thread exists, workers draw indices from a shared atomic counter, and Take runs
 * or waits for a single job. The `claimed` flag decides under the job's mutex who parses it, so
 * worker and asker never both do.
 */
#include "engine/skeletal/SkeletonPrefetch.h"

#include <fstream>
#include <sstream>

#include "engine/skeletal/SkeletonError.h"
#include "engine/skeletal/SkeletonLoader.h"

namespace engine {

SkeletonPrefetch::~SkeletonPrefetch() {
    Stop();
}

void SkeletonPrefetch::Start(std::vector<File> files, unsigned threads) {
    Stop();
    for (File& file : files) {
        auto job = std::make_shared<Job>();
        job->file = std::move(file);
        byPath_[job->file.resourcePath] = job;
        jobs_.push_back(std::move(job));
    }
    // With 0 threads nothing is parsed ahead, and Take does each parse itself.
    for (unsigned i = 0; i < threads; ++i)
        workers_.emplace_back([this] { Work(); });
}

void SkeletonPrefetch::Stop() {
    stop_ = true;
    // Joining comes before clearing because workers read jobs_ without a lock. The counter and
    // flag are reset last, ready for another Start.
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
    jobs_.clear();
    byPath_.clear();
    next_ = 0;
    stop_ = false;
}

void SkeletonPrefetch::Work() {
    while (!stop_) {
        const size_t i = next_++;
        if (i >= jobs_.size())
            return;
        Run(*jobs_[i]);
    }
}

void SkeletonPrefetch::Run(Job& job) {
    {
        std::lock_guard<std::mutex> lock(job.mutex);
        if (job.claimed)
            return;
        job.claimed = true;
    }
    std::shared_ptr<const SkeletonData> data;
    std::exception_ptr error;
    // An exception leaving a thread function would end the process, so it is stored for Take to
    // rethrow. `done` is set on failure too, or a waiting Take would never wake.
    try {
        std::ifstream in(job.file.path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in)
            throw SkeletonError(job.file.resourcePath + ": no such skeleton file");
        data = SkeletonLoader::Parse(text.str(), job.file.resourcePath);
    } catch (...) {
        error = std::current_exception();
    }
    {
        std::lock_guard<std::mutex> lock(job.mutex);
        job.data = std::move(data);
        job.error = error;
        job.done = true;
    }
    job.finished.notify_all();
}

std::shared_ptr<const SkeletonData> SkeletonPrefetch::Take(const std::string& resourcePath) {
    const auto it = byPath_.find(resourcePath);
    if (it == byPath_.end())
        return nullptr;
    const std::shared_ptr<Job> job = it->second;
    // Workers never touch byPath_, so it has no lock; calls to Start, Stop and Take must not
    // overlap. The local shared_ptr keeps the job alive.
    byPath_.erase(it);
    Run(*job);  // parses here unless a worker began it
    std::unique_lock<std::mutex> lock(job->mutex);
    job->finished.wait(lock, [&] { return job->done; });
    if (job->error)
        std::rethrow_exception(job->error);
    return job->data;
}

}  // namespace engine
