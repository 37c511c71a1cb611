// How fast the game simulates: the bot playing one hour of game time headless on an existing
// save, in game seconds per wall-clock second.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "BenchSupport.h"

namespace {

constexpr double kGameSeconds = 3600;

}  // namespace

int main() {
    bench::ScratchDir scratch;
    const std::string data = scratch / "save";
    bench::MakeSave(data);
    const std::string report = scratch / "report.json";
    const bench::RunResult r =
        bench::Run({ACORN_BINARY, "--headless", "--autoplay", "--seconds",
                    std::to_string(kGameSeconds), "--seed", "1", "--data-dir", data, "--guide",
                    "off", "--now", "2024-05-01 09:00:00", "--report", report},
                   {}, "", scratch / "err.txt");
    const auto json = nlohmann::json::parse(bench::ReadFile(report), nullptr, false);
    if (r.status != 0 || !json.is_object()) {
        std::fprintf(stderr, "sim_speed: the run failed (%d): %s\n", r.status,
                     bench::ReadFile(scratch / "err.txt").c_str());
        return 1;
    }
    const double played = json.value("game_seconds", 0.0);
    std::printf("sim_speed: %.0f x\n", played / (r.millis / 1000.0));
    std::printf("sim_speed_wall_s: %.2f s\n", r.millis / 1000.0);
    return 0;
}
