// What the save costs the disk: the bot playing one hour of game time headless on an existing
// save, traced by strace. Every fsync and fdatasync of the process is counted, whatever file it
// is for, and every byte written into the store's journal (the "-wal" file), as the kernel saw
// the calls.
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "BenchSupport.h"

namespace {

constexpr double kGameSeconds = 3600;

struct Disk {
    long syncs = 0;
    double journalBytes = 0;
};

// The file of a call's first argument, as strace -y prints it: "name(7</path>, ...".
std::string FileOf(const std::string& call) {
    const size_t open = call.find('<');
    const size_t close = call.find(">,");
    const size_t closeAlone = call.find(">)");
    const size_t end = close != std::string::npos ? close : closeAlone;
    if (open == std::string::npos || end == std::string::npos || end < open)
        return "";
    return call.substr(open + 1, end - open - 1);
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// One finished call: its name, its file and its result.
void Count(const std::string& name, const std::string& file, long result, Disk& disk) {
    if (name == "fsync" || name == "fdatasync") {
        ++disk.syncs;
    } else if (result > 0 && EndsWith(file, "-wal")) {
        disk.journalBytes += static_cast<double>(result);
    }
}

// strace -f output: "PID name(args) = result", or a call split in two by another thread's call:
// "PID name(args <unfinished ...>" then "PID <... name resumed>...) = result".
Disk Parse(const std::string& traceFile) {
    Disk disk;
    std::ifstream in(traceFile);
    std::map<std::string, std::pair<std::string, std::string>> pending;  // pid: name, file
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string pid;
        words >> pid;
        std::string rest;
        std::getline(words, rest);
        rest.erase(0, rest.find_first_not_of(' '));
        // strace pads the result: "...)   = 4096".
        const size_t closing = rest.rfind(')');
        const size_t equals = closing == std::string::npos ? closing : rest.find('=', closing);
        long result = 0;
        if (equals != std::string::npos)
            result = std::strtol(rest.c_str() + equals + 1, nullptr, 10);
        if (rest.rfind("<... ", 0) == 0) {
            const auto it = pending.find(pid);
            if (it != pending.end() && equals != std::string::npos)
                Count(it->second.first, it->second.second, result, disk);
            if (it != pending.end())
                pending.erase(it);
            continue;
        }
        const std::string name = rest.substr(0, rest.find('('));
        if (EndsWith(rest, "<unfinished ...>")) {
            pending[pid] = {name, FileOf(rest)};
        } else if (equals != std::string::npos) {
            Count(name, FileOf(rest), result, disk);
        }
    }
    return disk;
}

// strace's full path (the spawn does not search PATH); empty when it is not installed.
std::string FindStrace() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "strace";
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return "";
}

}  // namespace

int main() {
    const std::string strace = FindStrace();
    if (strace.empty()) {
        std::fprintf(stderr, "save_writes: strace is not installed (tools/setup.sh installs it)\n");
        return 1;
    }
    bench::ScratchDir scratch;
    const std::string data = scratch / "save";
    bench::MakeSave(data);
    const std::string report = scratch / "report.json";
    const std::string trace = scratch / "trace.txt";
    const bench::RunResult r =
        bench::Run({strace,
                    "-f",
                    "-qq",
                    "--seccomp-bpf",
                    "-y",
                    "-s",
                    "0",
                    "-o",
                    trace,
                    "-e",
                    "trace=fsync,fdatasync,write,pwrite64,writev,pwritev,pwritev2",
                    ACORN_BINARY,
                    "--headless",
                    "--autoplay",
                    "--seconds",
                    std::to_string(kGameSeconds),
                    "--seed",
                    "1",
                    "--data-dir",
                    data,
                    "--guide",
                    "off",
                    "--now",
                    "2024-05-01 09:00:00",
                    "--report",
                    report},
                   {}, "", scratch / "err.txt");
    const auto json = nlohmann::json::parse(bench::ReadFile(report), nullptr, false);
    const double played = json.is_object() ? json.value("game_seconds", 0.0) : 0.0;
    if (r.status != 0 || played <= 0) {
        std::fprintf(stderr, "save_writes: the traced run failed (%d): %s\n", r.status,
                     bench::ReadFile(scratch / "err.txt").c_str());
        return 1;
    }
    const Disk disk = Parse(trace);
    const double perHour = 3600.0 / played;
    std::printf("save_fsyncs_per_game_hour: %.0f\n", static_cast<double>(disk.syncs) * perHour);
    std::printf("save_journal_mb_per_game_hour: %.2f MB\n",
                disk.journalBytes * perHour / (1024.0 * 1024.0));
    return 0;
}
