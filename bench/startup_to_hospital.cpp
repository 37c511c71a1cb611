// Headless, on an existing save: process start to the first frame of the hospital scene "Game".
// The frame count at which "Game" is first the active scene is found once (fixed steps make it
// the same every run); then runs of exactly that many frames are timed from the spawn to the
// exit. In fixed steps the loading screen's one-second wait is 60 quick frames, not a second.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kRounds = 15;
constexpr int kMaxFrames = 60 * 30;

std::vector<std::string> Command(const std::string& data, int frames, const std::string& report) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.6f", frames / 60.0 - 1e-6);
    std::vector<std::string> argv = {ACORN_BINARY, "--headless", "--seconds", seconds,
                                     "--data-dir", data,         "--now",     "2024-05-01 09:00:00",
                                     "--guide",    "off"};
    if (!report.empty()) {
        argv.push_back("--report");
        argv.push_back(report);
    }
    return argv;
}

// The scene a run of `frames` frames ends in.
std::string SceneAfter(const bench::ScratchDir& scratch, const std::string& data, int frames) {
    const std::string report = scratch / "report.json";
    const bench::RunResult r = bench::Run(Command(data, frames, report));
    if (r.status != 0)
        return "";
    const auto json = nlohmann::json::parse(bench::ReadFile(report), nullptr, false);
    return json.is_object() ? json.value("scene", "") : "";
}

}  // namespace

int main() {
    bench::ScratchDir scratch;
    const std::string data = scratch / "save";
    bench::MakeSave(data);

    // The smallest frame count that ends in "Game".
    int low = 1;
    int high = kMaxFrames;
    if (SceneAfter(scratch, data, high) != "Game") {
        std::fprintf(stderr, "startup_to_hospital: no hospital after %d frames\n", high);
        return 1;
    }
    while (low < high) {
        const int mid = (low + high) / 2;
        if (SceneAfter(scratch, data, mid) == "Game")
            high = mid;
        else
            low = mid + 1;
    }

    std::vector<double> ms;
    for (int i = 0; i < kRounds + 1; ++i) {
        const bench::RunResult r = bench::Run(Command(data, high, ""));
        if (r.status != 0) {
            std::fprintf(stderr, "startup_to_hospital: the run failed (%d)\n", r.status);
            return 1;
        }
        if (i > 0)
            ms.push_back(r.millis);
    }
    std::printf("startup_to_hospital_ms: %.1f ms\n", bench::Median(ms));
    std::printf("startup_to_hospital_frames: %d frames\n", high);
    return 0;
}
