/*
 * Checks the easing curves from one table that holds each curve with its expected middle value.
 * The tests run over that table for the end points, the middle and the climb between them, so a
 * curve added there is covered by all of them. Curves that overshoot or bounce are left out of the
 * climb test.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct Curve {
    Ease ease;
    const char* name;
    float atHalf;  // the curve's value at t = 0.5
};

const Curve kCurves[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InSine, "InSine", 0.29289f},
    {Ease::OutSine, "OutSine", 0.70711f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InBack, "InBack", -0.0877f},
    {Ease::OutBack, "OutBack", 1.0877f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
};

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const Curve& c : kCurves) {
        // The ends are compared exactly. An exponential such as 2^(10(t - 1)) gives 1/1024 at t =
        // 0, so the plain formula would not pass.
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f) << c.name;
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f) << c.name;
        // Outside the range the ends hold (frame times overshoot).
        EXPECT_EQ(EaseValue(c.ease, -0.2f), 0.0f) << c.name;
        EXPECT_EQ(EaseValue(c.ease, 1.3f), 1.0f) << c.name;
    }
}

TEST(TweenEase, CurvesHaveTheirShapeAtTheMiddle) {
    for (const Curve& c : kCurves)
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-3) << c.name;
}

TEST(TweenEase, CurvesWithoutOvershootStayInRangeAndRise) {
    for (const Curve& c : kCurves) {
        // The Back curves leave the range 0 to 1; OutBounce stays inside it but falls again after
        // each hit.
        if (c.ease == Ease::InBack || c.ease == Ease::OutBack || c.ease == Ease::OutBounce)
            continue;
        float previous = 0;
        for (int i = 1; i <= 100; ++i) {
            const float v = EaseValue(c.ease, i / 100.0f);
            // The small slack allows for float rounding between neighbouring samples.
            EXPECT_GE(v, previous - 1e-6f) << c.name << " at " << i;
            EXPECT_LE(v, 1.0f) << c.name << " at " << i;
            previous = v;
        }
    }
}

}  // namespace
