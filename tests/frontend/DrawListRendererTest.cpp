/*
 * Draws small draw lists into an offscreen SDL surface and reads single pixels back to check
 * clipping, textures, tinting and text; a last test covers the search for a font file. List
 * coordinates are viewport pixels with y pointing down, and the viewport starts 50 pixels into the
 * frame, so list x 20 is read at surface x 70. The fixture makes the scratch asset folder before
 * the renderer, and a list keeps its contents between draws until it is cleared.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "FrontendTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/FrontendError.h"
#include "frontend/sdl/OffscreenRenderer.h"
#include "frontend/sdl/TextureCache.h"

using namespace engine;
using fronttest::PixelAt;

namespace {

// Corners run clockwise from the top left with the texture stretched once across the rectangle.
// The tests pass an empty texture name for a plain coloured quad.
void Quad(DrawList& list, const std::string& texture, Rect r, Color c, bool grey = false) {
    const DrawVertex corners[4] = {{{r.x, r.y}, {0, 0}, c},
                                   {{r.x + r.width, r.y}, {1, 0}, c},
                                   {{r.x + r.width, r.y + r.height}, {1, 1}, c},
                                   {{r.x, r.y + r.height}, {0, 1}, c}};
    list.AddQuad(TextureKey::Of(texture), corners, grey);
}

// A 90 x 160 viewport centred in a 190 x 160 frame: 50 px bars left and right.
class DrawListRendererTest : public ::testing::Test {
  protected:
    fronttest::ScratchAssets assets_;
    frontend::OffscreenRenderer offscreen_{190, 160};
    DrawList list_;
};

TEST_F(DrawListRendererTest, FillsTheViewportAndClipsToIt) {
    list_.SetClearColor({0, 0, 1, 1});
    // Spans list x -100 to 300, which is -50 to 350 in the frame, so without the viewport clip it
    // would colour both bars in rows 20 to 39.
    Quad(list_, "", {-100, 20, 400, 20}, {1, 0, 0, 1});  // wider than the viewport
    offscreen_.Draw(list_);
    SDL_Surface* s = offscreen_.surface();
    EXPECT_EQ(offscreen_.viewport().x, 50);
    EXPECT_EQ(offscreen_.viewport().width, 90);
    const struct {
        int x, y;
        fronttest::Rgb rgb;
    } cases[] = {
        {10, 80, {0, 0, 0}},    // left bar stays black
        {180, 30, {0, 0, 0}},   // right bar, even where the quad would reach
        {60, 80, {0, 0, 255}},  // viewport in the clear colour
        {95, 30, {255, 0, 0}},  // the quad
    };
    for (const auto& c : cases) {
        const auto p = PixelAt(s, c.x, c.y);
        EXPECT_EQ(p.r, c.rgb.r) << c.x << "," << c.y;
        EXPECT_EQ(p.g, c.rgb.g) << c.x << "," << c.y;
        EXPECT_EQ(p.b, c.rgb.b) << c.x << "," << c.y;
    }
}

TEST_F(DrawListRendererTest, ClipRectanglesNestAndAnEmptyOneHidesEverything) {
    // Covers 10 to 50 on both axes. The next clip alone would cover 30 to 70, so the samples at
    // 40, 20 and 60 fall in both, in the outer one and in the inner one.
    list_.PushClip({10, 10, 40, 40});
    list_.PushClip({30, 30, 40, 40});  // intersected: 30..50
    Quad(list_, "", {0, 0, 90, 160}, {1, 1, 1, 1});
    list_.PopClip();
    list_.PushClip({80, 100, 0, 10});  // empty: must not turn clipping off
    Quad(list_, "", {0, 0, 90, 160}, {0, 1, 0, 1});
    // Pushes and pops have to pair up: this ends the empty clip, the next line the outer one.
    list_.PopClip();
    list_.PopClip();
    offscreen_.Draw(list_);
    SDL_Surface* s = offscreen_.surface();
    EXPECT_EQ(PixelAt(s, 50 + 40, 40).r, 255);  // inside both clips
    EXPECT_EQ(PixelAt(s, 50 + 20, 20).r, 0);    // inside the outer only
    EXPECT_EQ(PixelAt(s, 50 + 60, 60).r, 0);    // inside the inner only
    EXPECT_EQ(PixelAt(s, 50 + 40, 40).g, 255);
    EXPECT_EQ(PixelAt(s, 50 + 80, 150).g, 0) << "the empty clip drew the green quad";
}

TEST_F(DrawListRendererTest, RasterisesSvgAtTheScaleAndDrawsGreyWhenAsked) {
    const auto file = assets_.Write(
        "Textures/berry.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
        R"(<rect x="0" y="0" width="200" height="100" fill="#E8625A"/></svg>)");
    // A quarter of the SVG's 200 x 100 gives 50 x 25 pixels.
    auto surface = frontend::TextureCache::Rasterise(file, 0.25f);
    EXPECT_EQ(surface->w, 50);
    EXPECT_EQ(surface->h, 25);
    // The 160 px high viewport draws at 160 / 1920 of the reference canvas.
    EXPECT_FLOAT_EQ(offscreen_.drawer().textures().scale(), 160.0f / 1920);

    // The three quads are 40 pixels high and start at 0, 50 and 100, so their centres are at
    // surface x 70 and y 20, 70 and 120, well away from blended edges.
    Quad(list_, "Textures/berry", {0, 0, 40, 40}, Color::White());
    Quad(list_, "Textures/berry", {0, 50, 40, 40}, Color::White(), true);
    Quad(list_, "Textures/berry", {0, 100, 40, 40}, {0, 1, 1, 0.5f});  // tinted, half see-through
    offscreen_.Draw(list_);
    SDL_Surface* s = offscreen_.surface();
    const auto plain = PixelAt(s, 70, 20);
    EXPECT_NEAR(plain.r, 0xE8, 2);
    EXPECT_NEAR(plain.g, 0x62, 2);
    const auto grey = PixelAt(s, 70, 70);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // Luminance in whole numbers: the weights 77, 150 and 29 add up to 256, and the shift divides
    // by that. For this fill, (232 * 77 + 98 * 150 + 90 * 29) >> 8 = 35174 >> 8 = 137.
    EXPECT_NEAR(grey.r, (0xE8 * 77 + 0x62 * 150 + 0x5A * 29) >> 8, 2);
    const auto tinted = PixelAt(s, 70, 120);
    EXPECT_EQ(tinted.r, 0);              // red multiplied by 0 over a black clear colour
    EXPECT_NEAR(tinted.g, 0x62 / 2, 2);  // half of the green channel
}

// Drawing twice shows that a failed lookup is remembered: a second message would be appended to
// the first and break the exact comparison.
TEST_F(DrawListRendererTest, MissingPicturesAreSkippedAndNamed) {
    std::string logged;
    Log::SetSink([&](Log::Level, std::string_view line) { logged += line; });
    Quad(list_, "Textures/none", {0, 0, 90, 160}, Color::White());
    offscreen_.Draw(list_);
    offscreen_.Draw(list_);
    // The sink holds a reference to the local string, so it has to be taken out before the test
    // ends.
    Log::SetSink({});
    EXPECT_EQ(logged, "no picture at 'Textures/none'") << "logged once";
    EXPECT_EQ(PixelAt(offscreen_.surface(), 90, 80).r, 0);
}

TEST_F(DrawListRendererTest, TextIsDrawnInItsBoxAndCachedWhileShown) {
    TextRun run;
    // Two glyphs in the run's own white, then two in the span's colour, which is 119, 173, 6 in
    // decimal. The pixel thresholds below are set around these two colours.
    run.text = "橡子<color=#77AD06>诊所</color>";
    run.fontSize = 20;
    run.color = Color::White();
    run.box = {0, 0, 90, 40};
    run.align = TextAlign::UpperLeft;
    list_.AddText(run);
    offscreen_.Draw(list_);
    // The same run again must reuse its cached picture, so the count stays at one.
    offscreen_.Draw(list_);
    auto& texts = offscreen_.drawer().texts();
    EXPECT_EQ(texts.cachedCount(), 1u);
    SDL_Surface* s = offscreen_.surface();
    int white = 0, green = 0, below = 0;
    for (int y = 0; y < 160; ++y) {
        for (int x = 50; x < 140; ++x) {
            const auto p = PixelAt(s, x, y);
            // The box ends at y 40, so a lit pixel from there down is text outside it.
            if (y >= 40 && p.r + p.g + p.b > 0)
                ++below;
            if (p.r > 200 && p.g > 200 && p.b > 200)
                ++white;
            if (p.g > 150 && p.r < 150 && p.b < 60)
                ++green;
        }
    }
    EXPECT_GT(white, 20) << "the white glyphs";
    EXPECT_GT(green, 20) << "the coloured span";
    EXPECT_EQ(below, 0) << "an upper-left run stays at the top of its box";
    // A run that is no longer drawn is forgotten after a while.
    list_.Clear();
    // The cache learns that a run is gone from draws that leave it out, so the empty list is drawn
    // repeatedly; 200 draws must be enough to drop it.
    for (int i = 0; i < 200; ++i)
        offscreen_.Draw(list_);
    EXPECT_EQ(texts.cachedCount(), 0u);
}

// Find must throw for a file that does not exist, and the message must carry the variable and its
// value. The last check needs the named font family installed on the machine that runs the test.
TEST(FontLocator, NamesWhatToSetOrInstall) {
    const char* previous = std::getenv(frontend::FontLocator::kEnvironmentVariable);
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    setenv(frontend::FontLocator::kEnvironmentVariable, "/no/such/font.ttf", 1);
    try {
        frontend::FontLocator::Find();
        ADD_FAILURE() << "a missing font file was accepted";
    } catch (const frontend::FrontendError& e) {
        EXPECT_STREQ(e.what(), "ACORN_FONT=/no/such/font.ttf: no such font file");
    }
    // Unset and empty are different states, so a variable that was not there before is removed,
    // not set to "".
    if (previous != nullptr)
        setenv(frontend::FontLocator::kEnvironmentVariable, saved.c_str(), 1);
    else
        unsetenv(frontend::FontLocator::kEnvironmentVariable);
    // The packaged font is found through fontconfig and covers Chinese.
    EXPECT_FALSE(frontend::FontLocator::FindFamily("WenQuanYi Micro Hei").path.empty());
}

}  // namespace
