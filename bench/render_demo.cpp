// The demo scene with 300 extra floor sprites and 60 texts, built into a draw list and drawn
// offscreen by SDL's software renderer at the default 540 x 960 window, as headless
// screenshots are made.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "frontend/sdl/OffscreenRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Fills the demo scene with sprites and texts at seeded random places, then alternates an engine
// step with an offscreen draw. The render pass attached to the engine builds the draw list during
// the step, and the renderer then draws the current list, so the two calls must stay in that
// order. Two clocks run at once: one around each step, one around the whole measured loop.
constexpr int kSprites = 300;
constexpr int kTexts = 60;
constexpr int kWarmUpFrames = 10;
constexpr int kFrames = 200;

const char* const kPictures[] = {"Textures/Floor/plant_corner", "Textures/Scene/penzai/1",
                                 "Textures/Scene/lvluo/0",      "Textures/Scene/yinshuiji/0",
                                 "Textures/Drops/coin",         "Textures/Scene/wenzhentai/0",
                                 "Textures/Floor/spot_queue",   "Textures/Scene/yugang/1",
                                 "Textures/Drops/prestige",     "Textures/Scene/shouhuoji/0"};

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
    engine::Engine engine;
    engine::Resources::SetRoot(ACORN_ASSETS_DIR);
    frontend::OffscreenRenderer offscreen(540, 960);
    // The screen takes its size from the renderer's own viewport, so the layout and the picture
    // drawn agree.
    engine::Screen::Set(offscreen.viewport().width, offscreen.viewport().height);
    engine::RenderPass::Attach(engine);
    engine::SceneManager::LoadScene("Demo");

    std::mt19937 random(20240612);
    std::uniform_real_distribution<float> x(-5.2f, 5.2f), y(-9.2f, 9.2f);
    for (int i = 0; i < kSprites; ++i) {
        auto* object = engine::GameObject::Create("sprite");
        object->transform().SetPosition({x(random), y(random), 0});
        auto* r = object->AddComponent<engine::SpriteRenderer>();
        // Ten pictures over 300 sprites use each one 30 times. Ten is even, so a picture keeps the
        // same flip on each use: the first, at i = 0, 10, 20, is flipped every time.
        r->sprite = kPictures[i % std::size(kPictures)];
        r->sortByY = true;
        r->flipX = i % 2 == 0;
    }
    for (int i = 0; i < kTexts; ++i) {
        auto* object = engine::GameObject::Create("text");
        object->transform().SetPosition({x(random), y(random), 0});
        auto* t = object->AddComponent<engine::TextMesh>();
        // The number runs from 0 to 590 in tens, so no two of these texts are equal.
        t->text = "橡子 <color=#77AD06>+" + std::to_string(10 * i) + "</color>";
        t->fontSize = 36;
        t->sortingOrder = 10;
    }

    const double step = 1.0 / 60.0;
    // Warm-up frames are drawn as well as stepped, which keeps first-use work of both halves out
    // of the figures.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        engine.Step(step);
        offscreen.Draw(engine::DrawList::Current());
    }
    double buildMs = 0;
    const auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        const auto frame = Clock::now();
        engine.Step(step);
        // Added up before the draw, so this covers the step alone. If the step prints 3 ms and the
        // whole frame 10 ms, about 7 ms went to drawing.
        buildMs += MillisSince(frame);
        offscreen.Draw(engine::DrawList::Current());
    }
    const double total = MillisSince(start);
    // Counts the items of the last frame's list, not a mean over the run.
    std::printf("render_demo_items_per_frame: %zu items\n",
                engine::DrawList::Current().items().size());
    std::printf("render_demo_step_ms_per_frame: %.3f ms\n", buildMs / kFrames);
    std::printf("render_demo_ms_per_frame: %.3f ms\n", total / kFrames);
    return 0;
}
