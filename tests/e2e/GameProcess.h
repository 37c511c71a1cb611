#pragma once
// Runs the real game binary for the end-to-end tests: headless, against a save folder of the
// test's own, reading the run report it writes.

#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/ChildProcess.h"

namespace e2e {

// The device clock every run starts from, so runs can be compared.
inline constexpr const char* kNow = "2024-05-01 09:00:00";

struct GameRun {
    int status = -1;
    nlohmann::json report;  // discarded when the run wrote none
    std::string errors;     // everything written to stderr
};

using childprocess::ReadFile;

// A fresh folder for one test, removed with it.
class TempDir : public childprocess::TempDir {
  public:
    TempDir() : childprocess::TempDir("acorn-e2e") {}
};

// The game's command line for a headless run of `seconds` on `dataDir` with the report to
// `report`, followed by `extra`; the device clock starts at `now`.
inline std::vector<std::string> Command(const std::filesystem::path& dataDir, double seconds,
                                        const std::filesystem::path& report,
                                        const std::vector<std::string>& extra,
                                        const std::string& now = kNow) {
    std::vector<std::string> argv = {
        ACORN_BINARY, "--headless",     "--seconds", std::to_string(seconds),
        "--data-dir", dataDir.string(), "--now",     now,
        "--report",   report.string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
}

// Starts the game with stdout to /dev/null and stderr to `errFile`; returns its pid.
inline pid_t Start(const std::vector<std::string>& argv, const std::filesystem::path& errFile) {
    return childprocess::Spawn(argv, {}, "", errFile.string());
}

// Exit status, or -1 when it did not exit by itself.
inline int Wait(pid_t pid) {
    int raw = 0;
    waitpid(pid, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A whole headless run: `seconds` of game time on `dataDir` with `extra` flags, the device
// clock starting at `now`.
inline GameRun Run(const std::filesystem::path& dataDir, double seconds,
                   const std::vector<std::string>& extra = {}, const std::string& now = kNow) {
    const std::filesystem::path report = dataDir.string() + ".report.json";
    const std::filesystem::path errors = dataDir.string() + ".stderr";
    std::filesystem::remove(report);
    GameRun run;
    run.status = Wait(Start(Command(dataDir, seconds, report, extra, now), errors));
    run.errors = ReadFile(errors);
    run.report = nlohmann::json::parse(ReadFile(report), nullptr, false);
    return run;
}

// Exit 0, nothing in the error log, a report written.
inline void ExpectCleanRun(const GameRun& run) {
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "") << "the game logged errors";
    ASSERT_TRUE(run.report.is_object()) << "no report";
}

// How many purchases of a kind ("facility", "illness", "staff") the report lists.
inline int Purchases(const nlohmann::json& report, const std::string& kind) {
    int n = 0;
    for (const auto& p : report.value("purchases", nlohmann::json::array()))
        n += p.value("kind", "") == kind ? 1 : 0;
    return n;
}

inline int Notified(const nlohmann::json& report, const std::string& kind) {
    return report.value("notify", nlohmann::json::object()).value(kind, 0);
}

inline int Actions(const nlohmann::json& report, const std::string& kind) {
    const auto autoplay = report.value("autoplay", nlohmann::json::object());
    return autoplay.value("actions", nlohmann::json::object()).value(kind, 0);
}

}  // namespace e2e
