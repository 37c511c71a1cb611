#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

using namespace engine;

namespace {

TEST(Letterbox, FitsTheTallestNineBySixteenAreaCentred) {
    struct Case {
        int w, h;
        Letterbox expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the default window: no bars
        {1080, 1920, {0, 0, 1080, 1920}},   // the reference canvas
        {1280, 960, {370, 0, 540, 960}},    // landscape desktop: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // a taller phone: bars top and bottom
        {1000, 1000, {218, 0, 563, 1000}},  // square: width rounds to the nearest pixel
        {1, 1, {0, 0, 1, 1}},               // never an empty viewport
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Letterbox box = Letterbox::Fit(c.w, c.h);
        EXPECT_EQ(box.x, c.expected.x);
        EXPECT_EQ(box.y, c.expected.y);
        EXPECT_EQ(box.width, c.expected.width);
        EXPECT_EQ(box.height, c.expected.height);
    }
    EXPECT_FLOAT_EQ(Letterbox::Fit(1280, 960).scale(), 0.5f);
}

TEST(Letterbox, MapsWindowPixelsToBottomLeftScreenPoints) {
    const Letterbox box = Letterbox::Fit(1280, 960);  // viewport at x 370..910
    struct Case {
        Vec2 window;
        Vec2 screen;
        bool inside;
    };
    const Case cases[] = {
        {{370, 0}, {0, 960}, true},        // top-left corner of the viewport
        {{370, 959}, {0, 1}, true},        // bottom-left pixel row
        {{640, 480}, {270, 480}, true},    // centre
        {{100, 480}, {-270, 480}, false},  // in the left bar
        {{1000, 10}, {630, 950}, false},   // in the right bar
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box.ToScreen(c.window), c.screen);
        EXPECT_EQ(box.Contains(c.window), c.inside);
    }
}

}  // namespace
