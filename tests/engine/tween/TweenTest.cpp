/*
 * Checks single tweens: their end values, start values, delays, loops, pausing, time scale and
 * lifetime. Most tests make a tween on a TweenWorld's transform, step a set time and compare with
 * a value worked out from the curve. Linear easing is set where the middle of a move matters,
 * because the default curve is not linear. Tweens belong to the running engine, so each test needs
 * a world before it makes one, and the world must outlive the steps.
 */
#include <gtest/gtest.h>

#include "TweenWorld.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using tweentest::TweenWorld;

namespace {

TEST(Tween, MoveUsesOutQuadByDefaultAndLandsExactly) {
    TweenWorld w;
    w.transform().SetPosition({1, 2, 3});
    int completions = 0;
    Tween::Move(w.transform(), {3, 2, 3}, 1.0f).OnComplete([&] { ++completions; });
    w.Seconds(0.5);
    // OutQuad is at 0.75 after half the time, so the way from 1 to 3 stands at 2.5.
    EXPECT_NEAR(w.transform().position().x, 1 + 2 * 0.75f, 1e-3);
    w.Seconds(0.5);
    EXPECT_EQ(w.transform().position(), (Vec3{3, 2, 3}));
    EXPECT_EQ(completions, 1);
    // Running on shows that the completion is not repeated.
    w.Seconds(1);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, TransformTweensChangeOnlyWhatTheyName) {
    struct Case {
        const char* name;
        // A function and not a finished tween, because every case builds its own world and the
        // transform exists only then.
        std::function<Tween(Transform&)> make;
        Vec3 position, localScale;
        float rotation;
    };
    const Case cases[] = {
        {"MoveX keeps y and z",
         [](Transform& t) { return Tween::MoveX(t, 4, 0.5f); },
         {4, 1, -1},
         {1, 1, 1},
         0},
        {"MoveY keeps x and z",
         [](Transform& t) { return Tween::MoveY(t, 4, 0.5f); },
         {1, 4, -1},
         {1, 1, 1},
         0},
        {"LocalMove",
         [](Transform& t) {
             return Tween::LocalMove(t, {2, 3, 4}, 0.5f);
         },
         {2, 3, 4},
         {1, 1, 1},
         0},
        {"relative LocalMoveY",
         [](Transform& t) { return Tween::LocalMoveY(t, 50, 0.5f).SetRelative(); },
         {1, 51, -1},
         {1, 1, 1},
         0},
        {"uniform Scale",
         [](Transform& t) { return Tween::Scale(t, 1.1f, 0.5f); },
         {1, 1, -1},
         {1.1f, 1.1f, 1.1f},
         0},
        {"Rotate",
         [](Transform& t) { return Tween::Rotate(t, 90, 0.5f); },
         {1, 1, -1},
         {1, 1, 1},
         90},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        // No axis starts at zero, so a tween that resets one it does not name is caught.
        w.transform().SetPosition({1, 1, -1});
        // The returned handle is dropped at once; the tween runs on without it.
        c.make(w.transform());
        w.Seconds(0.5);
        const Vec3 p = w.transform().position();
        EXPECT_NEAR(p.x, c.position.x, 1e-4) << c.name;
        EXPECT_NEAR(p.y, c.position.y, 1e-4) << c.name;
        EXPECT_NEAR(p.z, c.position.z, 1e-4) << c.name;
        EXPECT_NEAR(w.transform().localScale().x, c.localScale.x, 1e-4) << c.name;
        EXPECT_NEAR(w.transform().localScale().z, c.localScale.z, 1e-4) << c.name;
        EXPECT_NEAR(w.transform().localRotation(), c.rotation, 1e-4) << c.name;
    }
}

TEST(Tween, OneAxisMoveLeavesTheOtherAxisToOthers) {
    // The camera glide tweens x while something else may set y.
    TweenWorld w;
    Tween::MoveX(w.transform(), 10, 1.0f).SetEase(Ease::Linear);
    w.Seconds(0.5);
    // x is passed back unchanged, so only y differs. If MoveX wrote the whole position from its
    // start, the 7 would be lost on the next frame.
    w.transform().SetPosition({w.transform().position().x, 7, 0});
    w.Seconds(0.5);
    EXPECT_EQ(w.transform().position(), (Vec3{10, 7, 0}));
}

TEST(Tween, FadeOfAColourKeepsItsRgb) {
    TweenWorld w;
    Color tint{0.2f, 0.4f, 0.6f, 1};
    Tween::Fade([&] { return tint; }, [&](Color c) { tint = c; }, 0.3f, 0.2f, w.object);
    w.Seconds(0.2);
    EXPECT_EQ(tint, (Color{0.2f, 0.4f, 0.6f, 0.3f}));
}

TEST(Tween, AFadingColourTakesUpRgbSetWhileItFades) {
    struct Case {
        bool relative;
        float alphaAtEnd;  // from 0.8 towards -0.5 (relative) or 0.3
    };
    // Both cases go from 0.8 to 0.3, once as a target and once as an offset of -0.5, so they share
    // the halfway value of 0.55.
    for (const Case c : {Case{false, 0.3f}, Case{true, 0.3f}}) {
        TweenWorld w;
        Color tint{0.2f, 0.4f, 0.6f, 0.8f};
        Tween::Fade([&] { return tint; }, [&](Color v) { tint = v; }, c.relative ? -0.5f : 0.3f,
                    0.4f, w.object)
            .SetEase(Ease::Linear)
            .SetRelative(c.relative);
        w.Seconds(0.2);
        EXPECT_NEAR(tint.a, 0.55f, 1e-4) << "relative " << c.relative;
        // The fade has to read the colour afresh on each frame and change only its alpha, or this
        // red would be overwritten.
        tint.r = 1;  // someone else tints it while it fades
        w.Seconds(0.2);
        EXPECT_EQ(tint.r, 1.0f) << "relative " << c.relative;
        EXPECT_EQ(tint.g, 0.4f);
        EXPECT_NEAR(tint.a, c.alphaAtEnd, 1e-6) << "relative " << c.relative;
    }
}

TEST(Tween, StartValueIsReadWhenTheDelayIsOver) {
    TweenWorld w;
    bool started = false;
    Tween::MoveX(w.transform(), 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        started = true;
    });
    w.Seconds(0.25);
    EXPECT_FALSE(started);
    // Set during the 0.5 s delay, so the move must run from 5 to 10. After 0.75 s it is halfway,
    // at 7.5; with the start read at creation it would be at 5.
    w.transform().SetPosition({5, 0, 0});  // moved by someone else while waiting
    w.Seconds(0.5);
    EXPECT_TRUE(started);
    EXPECT_NEAR(w.transform().position().x, 7.5f, 1e-3);
}

TEST(Tween, LoopsRestartOrComeBackAndEndlessOnesNeverComplete) {
    struct Case {
        const char* name;
        // Counts single passes, so there and back is 2; -1 repeats without end.
        int loops;
        LoopType type;
        double run;
        float x;  // after `run` seconds
        int completions;
        bool active;
    };
    // The endless case stops after 20.5 passes. Pass 21 runs forwards again, so x is halfway at
    // 0.5 and nothing has completed.
    const Case cases[] = {
        {"three restarts", 3, LoopType::Restart, 1.5, 1, 1, false},
        {"restart mid second loop", 3, LoopType::Restart, 0.75, 0.5f, 0, true},
        {"yoyo there and back", 2, LoopType::Yoyo, 1.0, 0, 1, false},
        {"yoyo on the way back", 2, LoopType::Yoyo, 0.75, 0.5f, 0, true},
        {"forever", -1, LoopType::Yoyo, 10.25, 0.5f, 0, true},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        int completions = 0;
        Tween tween = Tween::MoveX(w.transform(), 1, 0.5f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completions; });
        w.Seconds(c.run);
        EXPECT_NEAR(w.transform().position().x, c.x, 1e-3) << c.name;
        EXPECT_EQ(completions, c.completions) << c.name;
        EXPECT_EQ(tween.IsActive(), c.active) << c.name;
    }
}

TEST(Tween, GameTimeFollowsTheTimeScaleUnlessUnscaled) {
    for (bool unscaled : {false, true}) {
        TweenWorld w;
        // At scale 0 game time stands still while frames go on, so only the unscaled tween can
        // finish within the second.
        Time::SetTimeScale(0);
        bool done = false;
        Tween::MoveX(w.transform(), 1, 0.5f).SetUnscaled(unscaled).OnComplete([&] { done = true; });
        w.Seconds(1);
        EXPECT_EQ(done, unscaled) << "unscaled " << unscaled;
        EXPECT_EQ(w.transform().position().x, unscaled ? 1.0f : 0.0f) << "unscaled " << unscaled;
    }
}

TEST(Tween, PausedTweenHoldsUntilPlayed) {
    TweenWorld w;
    Tween tween = Tween::MoveX(w.transform(), 1, 0.5f).SetEase(Ease::Linear);
    w.Seconds(0.25);
    tween.Pause();
    // A paused tween is not playing but still active, so it can be resumed.
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    w.Seconds(1);
    EXPECT_NEAR(w.transform().position().x, 0.5f, 1e-3);
    tween.Play();
    // Half of the move was left, and the paused second did not count: 0.25 s are enough to finish.
    w.Seconds(0.25);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(w.transform().position().x, 1.0f);
}

TEST(Tween, DelayedCallRunsOnceAfterItsTime) {
    TweenWorld w;
    int calls = 0;
    Tween::DelayedCall(1.0f, [&] { ++calls; });
    // 59 frames are 0.983 s and 61 are 1.017 s; the frame right at 1 s is left out because
    // rounding could decide it.
    w.Frames(59);
    EXPECT_EQ(calls, 0);
    w.Frames(2);
    EXPECT_EQ(calls, 1);
    w.Seconds(2);
    EXPECT_EQ(calls, 1);
}

TEST(Tween, ATweenMadeInACallbackStartsOnTheNextFrame) {
    TweenWorld w;
    // Declared out here so that the handle filled in by the callback can be checked afterwards.
    Tween second;
    Tween::Delay(0.1f).OnComplete(
        [&] { second = Tween::MoveX(w.transform(), 1, 1.0f).SetEase(Ease::Linear); });
    w.Seconds(0.1);
    ASSERT_TRUE(second.IsActive());
    // The new tween gets no time from the frame that made it, or it would already stand at 1/60 s.
    EXPECT_EQ(second.Elapsed(), 0.0f);
    w.Frames(1);
    EXPECT_NEAR(second.Elapsed(), 1 / 60.0f, 1e-6);
}

TEST(Tween, EachEngineHasItsOwnTweens) {
    int calls = 0;
    {
        // The inner scope ends the first world with its call still 0.48 s away. The second world
        // then runs for a full second, long enough for a call that had been carried over to fire.
        TweenWorld first;
        Tween::DelayedCall(0.5f, [&] { ++calls; });
        first.Frames(1);
    }
    TweenWorld second;
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    second.Seconds(1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
