// Process start to the first presented frame of the game in a window on SDL's offscreen video
// driver (no display needed), against the bare SDL2 program of bare_sdl_first_frame, started in
// turns in the same run. Both are timed from the spawn to the exit after that one frame
// (--seconds of less than a frame), so both include their exit; the game starts on an existing
// save, as it does on every launch but the first.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kWarmup = 2;
constexpr int kRounds = 15;

}  // namespace

int main() {
    const std::vector<std::pair<std::string, std::string>> env = {{"SDL_VIDEODRIVER", "offscreen"},
                                                                  {"SDL_AUDIODRIVER", "dummy"}};
    bench::ScratchDir scratch;
    const std::string data = scratch / "save";
    bench::MakeSave(data);
    const std::string bare = (bench::OwnFolder() / "bench_bare_sdl_first_frame").string();
    const std::vector<std::string> game = {ACORN_BINARY,          "--seconds", "0.001",
                                           "--data-dir",          data,        "--now",
                                           "2024-05-01 09:00:00", "--guide",   "off"};

    std::vector<double> gameMs;
    std::vector<double> bareMs;
    for (int i = 0; i < kWarmup + kRounds; ++i) {
        const bench::RunResult g = bench::Run(game, env, "", scratch / "game.err");
        const bench::RunResult b = bench::Run({bare}, env);
        if (g.status != 0 || b.status != 0) {
            std::fprintf(stderr, "startup_first_frame: a run failed (game %d, bare %d): %s\n",
                         g.status, b.status, bench::ReadFile(scratch / "game.err").c_str());
            return 1;
        }
        if (i >= kWarmup) {
            gameMs.push_back(g.millis);
            bareMs.push_back(b.millis);
        }
    }
    const double gameMedian = bench::Median(gameMs);
    const double bareMedian = bench::Median(bareMs);
    std::printf("startup_first_frame_ms: %.1f ms\n", gameMedian);
    std::printf("bare_sdl_first_frame_ms: %.1f ms\n", bareMedian);
    std::printf("startup_first_frame_ratio: %.2f x\n", gameMedian / bareMedian);
    return 0;
}
