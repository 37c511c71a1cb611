/*
 * Checks the splitting of UTF-8 text into characters, the typing effect built on such characters,
 * and integer counting. The tween tests collect what the callback receives while a TweenWorld
 * steps the frames, then compare the list or its last entry. Both effects call back when the shown
 * value changes, not on every frame.
 */
#include <gtest/gtest.h>

#include "TweenWorld.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Utf8.h"

using namespace engine;
using tweentest::TweenWorld;

namespace {

using Lines = std::vector<std::string>;

TEST(TweenText, CharactersAreCodePoints) {
    struct Case {
        const char* text;
        size_t count;
        const char* firstTwo;
    };
    // The literal with the stray byte is written in two pieces because a hex escape takes every
    // hex digit after it, and "a" is one.
    const Case cases[] = {
        {"", 0, ""},
        {"abc", 3, "ab"},
        {"你好", 2, "你好"},
        {"a你b", 3, "a你"},
        {"加油鸭！", 4, "加油"},
        {"\xF0\x9F\x8C\xB0x", 2, "\xF0\x9F\x8C\xB0x"},  // four bytes, one character
        {"\xFF"
         "a",
         2,
         "\xFF"
         "a"},                          // a stray byte counts on its own
        {"a\xE4\xBD", 2, "a\xE4\xBD"},  // a cut-off character at the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::CountCodePoints(c.text), c.count) << c.text;
        EXPECT_EQ(Utf8::Prefix(c.text, 2), c.firstTwo) << c.text;
        // The last boundary is the byte length, so the final step shows the whole text, broken
        // bytes included. The list has an entry even for an empty text, or back() would have
        // nothing to return.
        EXPECT_EQ(Utf8::Boundaries(c.text).back(), std::string(c.text).size()) << c.text;
    }
}

TEST(TweenText, TypingShowsOneMoreCharacterAtEachStep) {
    TweenWorld w;
    Lines shown;
    bool done = false;
    Tween typing = Tween::Type(
                       "你好吗", 10, [&](const std::string& s) { shown.push_back(s); }, w.object)
                       .OnComplete([&] { done = true; });
    EXPECT_FLOAT_EQ(typing.Duration(), 0.3f);  // three characters, not nine bytes
    w.Frames(1);
    EXPECT_EQ(shown, (Lines{""}));
    w.Frames(5);  // 0.1 s
    EXPECT_EQ(shown, (Lines{"", "你"}));
    // Frame 18 is reached here, 0.3 s in; 18 frames led to just four calls.
    w.Frames(12);
    EXPECT_EQ(shown, (Lines{"", "你", "你好", "你好吗"}));
    EXPECT_TRUE(done);
}

TEST(TweenText, TypingRateIsCharactersPerSecond) {
    struct Case {
        const char* text;
        float perSecond;
        float seconds;
    };
    const Case cases[] = {
        {"以后就要在这里生活了吗?\n看起来好热闹啊!", 12, 21 / 12.0f},
        {"连续点击！不要停！", 10, 0.9f},
        {"", 10, 0},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        // A start value that no case contains proves that the empty text is still reported once.
        std::string last = "unset";
        Tween typing = Tween::Type(c.text, c.perSecond, [&](const std::string& s) { last = s; });
        EXPECT_NEAR(typing.Duration(), c.seconds, 1e-5) << c.text;
        // The extra 0.02 s is a little more than one frame of 1/60 s, which covers rounding and
        // the text of zero length.
        w.Seconds(c.seconds + 0.02);
        EXPECT_EQ(last, c.text);
        EXPECT_FALSE(typing.IsActive()) << c.text;
    }
}

TEST(TweenText, KilledTypingKeepsWhatItShowed) {
    TweenWorld w;
    std::string last;
    Tween typing = Tween::Type("虽然医院", 10, [&](const std::string& s) { last = s; });
    // At 10 characters a second two are out after 0.25 s; the third is due at 0.3 s.
    w.Seconds(0.25);
    typing.Kill();
    w.Seconds(1);
    EXPECT_EQ(last, "虽然");
}

TEST(TweenText, NumberCountHitsEveryIntegerOnItsWay) {
    struct Case {
        int from, to;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {0, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {3, -3, {3, 2, 1, 0, -1, -2, -3}},
        {7, 7, {7}},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        std::vector<int> shown;
        // With 60 frames for at most 10 even steps no integer is jumped over. The case 7 to 7
        // still reports its value once.
        Tween::Count(c.from, c.to, 1.0f, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear);
        w.Seconds(1.1);
        EXPECT_EQ(shown, c.shown) << c.from << " to " << c.to;
    }
}

TEST(TweenText, FastCountsStepOncePerFrameAndLandOnTheEnd) {
    struct Case {
        int from, to;
        Ease ease;
    };
    // From -50 to 2147483647 the distance itself does not fit in a 32-bit int, and a float cannot
    // hold that end value exactly, so the arithmetic has to be wider than both.
    const Case cases[] = {
        {120, 1234567, Ease::OutExpo},
        {2000000000, 0, Ease::OutExpo},
        {-50, 2147483647, Ease::OutQuad},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        std::vector<int> shown;
        Tween::Count(c.from, c.to, 0.3f, [&](int v) { shown.push_back(v); }).SetEase(c.ease);
        w.Seconds(0.3);
        // Stops the test here when nothing was shown, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.to) << c.from << " to " << c.to;
        // 0.3 s is 18 frames, so there is at most one value for each frame.
        EXPECT_LE(shown.size(), 18u) << c.from << " to " << c.to;
        for (size_t i = 1; i < shown.size(); ++i) {
            if (c.to > c.from)
                EXPECT_GT(shown[i], shown[i - 1]) << i;
            else
                EXPECT_LT(shown[i], shown[i - 1]) << i;
        }
    }
}

}  // namespace
