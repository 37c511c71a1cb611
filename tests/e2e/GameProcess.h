#pragma once
// Runs the real game binary for the end-to-end tests: headless, against a save folder of the
// test's own, reading the run report it writes.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace e2e {

// The device clock every run starts from, so runs can be compared.
inline constexpr const char* kNow = "2024-05-01 09:00:00";

struct GameRun {
    int status = -1;
    nlohmann::json report;  // discarded when the run wrote none
    std::string errors;     // everything written to stderr
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder for one test, removed with it.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "acorn-e2e-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// The game's command line for a headless run of `seconds` on `dataDir` with the report to
// `report`, followed by `extra`.
inline std::vector<std::string> Command(const std::filesystem::path& dataDir, double seconds,
                                        const std::filesystem::path& report,
                                        const std::vector<std::string>& extra) {
    std::vector<std::string> argv = {
        ACORN_BINARY, "--headless",     "--seconds", std::to_string(seconds),
        "--data-dir", dataDir.string(), "--now",     kNow,
        "--report",   report.string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
}

// Starts the game with stdout to /dev/null and stderr to `errFile`; returns its pid.
inline pid_t Start(const std::vector<std::string>& argv, const std::filesystem::path& errFile) {
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw std::runtime_error(std::string("cannot start ") + ACORN_BINARY);
    return pid;
}

// Exit status, or -1 when it did not exit by itself.
inline int Wait(pid_t pid) {
    int raw = 0;
    waitpid(pid, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A whole headless run: `seconds` of game time on `dataDir` with `extra` flags.
inline GameRun Run(const std::filesystem::path& dataDir, double seconds,
                   const std::vector<std::string>& extra = {}) {
    const std::filesystem::path report = dataDir.string() + ".report.json";
    const std::filesystem::path errors = dataDir.string() + ".stderr";
    std::filesystem::remove(report);
    GameRun run;
    run.status = Wait(Start(Command(dataDir, seconds, report, extra), errors));
    run.errors = ReadFile(errors);
    run.report = nlohmann::json::parse(ReadFile(report), nullptr, false);
    return run;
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
