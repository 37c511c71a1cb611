#pragma once
// Helpers of the benchmarks that run programs: spawning with a changed environment, timing and
// peak memory, scratch folders, medians.

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "../tests/support/ChildProcess.h"

namespace bench {

struct RunResult {
    int status = -1;       // exit status, -1 when it did not exit normally
    double millis = 0;     // from just before the spawn to the end of the wait
    double peakRssMb = 0;  // the child's peak resident size
};

// Runs `argv` with `env` set over the current environment, output to `outFile` (/dev/null when
// empty) and errors to `errFile` (likewise).
inline RunResult Run(const std::vector<std::string>& argv,
                     const childprocess::Environment& env = {}, const std::string& outFile = "",
                     const std::string& errFile = "") {
    RunResult result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = childprocess::Spawn(argv, env, outFile, errFile);
    int raw = 0;
    rusage usage{};
    wait4(pid, &raw, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.millis = std::chrono::duration<double, std::milli>(end - start).count();
    result.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return result;
}

// A fresh folder under the temp directory, removed with the object.
class ScratchDir : public childprocess::TempDir {
  public:
    ScratchDir() : TempDir("acorn-bench") {}
    std::string operator/(const std::string& name) const { return (path() / name).string(); }
};

inline double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

using childprocess::ReadFile;

// The folder of this benchmark's own executable (its sibling programs live there).
inline std::filesystem::path OwnFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// A save folder past the first launch: one short headless run through the comic.
inline void MakeSave(const std::string& dataDir) {
    const RunResult r = Run({ACORN_BINARY, "--headless", "--seconds", "40", "--data-dir", dataDir,
                             "--guide", "off", "--now", "2024-05-01 09:00:00"});
    if (r.status != 0)
        throw std::runtime_error("the game did not run to make a save in " + dataDir);
}

}  // namespace bench
