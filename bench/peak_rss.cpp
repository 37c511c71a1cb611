// Peak resident size of the bot playing ten minutes of game time from a first launch (comic,
// then the hospital), every frame drawn offscreen by the software renderer at the default
// 540 x 960 window, as a windowed run would draw it.
#include <sys/resource.h>

#include <cstdio>

#include "BenchSupport.h"
#include "GameHarness.h"
#include "engine/render/DrawList.h"
#include "frontend/sdl/OffscreenRenderer.h"

namespace {

constexpr int kFrames = 60 * 60 * 10;

}  // namespace

int main() {
    bench::ScratchDir scratch;
    {
        bench::GameHarness game(scratch / "save", 1);
        frontend::OffscreenRenderer offscreen(540, 960);
        engine::Screen::Set(offscreen.viewport().width, offscreen.viewport().height);
        game.Load("Boot");
        for (int i = 0; i < kFrames; ++i) {
            game.Frame();
            offscreen.Draw(engine::DrawList::Current());
        }
        if (!game.InScene("Game")) {
            std::fprintf(stderr, "peak_rss: the run did not reach the hospital\n");
            return 1;
        }
        std::printf("peak_rss_taps: %d taps\n", game.bot().taps());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_mb: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
