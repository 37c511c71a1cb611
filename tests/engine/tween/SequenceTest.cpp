/*
 * Checks how a sequence lays tweens, waits and callbacks on one timeline and plays them. Each test
 * builds a sequence, steps a TweenWorld through frames and then compares positions and the log
 * that the Note callbacks write to. Building has to come before the first frame, since a playing
 * sequence refuses changes. Times are picked so that the expected position is a simple fraction of
 * a linear move.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenWorld.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using tweentest::TweenWorld;

namespace {

using Lines = std::vector<std::string>;

TEST(TweenSequence, CallbacksFireInTimelineOrderWhateverTheFrameLength) {
    const Lines expected = {"start", "quarter", "moved", "after move", "after wait", "done"};
    // The timeline is 1.5 s long. The three lengths give 120 frames, 7 frames and a single 5 s
    // frame, and in that last one all six notes must still come out in order of their times.
    for (double dt : {1 / 60.0, 0.3, 5.0}) {
        TweenWorld w;
        Sequence seq = Tweens::Sequence();
        seq.AppendCallback(w.Note("start"))
            .Append(Tween::MoveX(w.transform(), 1, 0.5f).OnComplete(w.Note("moved")))
            .AppendCallback(w.Note("after move"))
            .AppendInterval(1)
            .AppendCallback(w.Note("after wait"))
            .InsertCallback(0.25f, w.Note("quarter"));  // placed last, due second
        seq.OnComplete(w.Note("done"));
        w.Frames(static_cast<int>(std::ceil(2 / dt)), dt);
        EXPECT_EQ(w.log, expected) << "dt " << dt;
        EXPECT_EQ(w.transform().position().x, 1.0f) << "dt " << dt;
        EXPECT_FALSE(seq.IsActive()) << "dt " << dt;
    }
}

TEST(TweenSequence, PartsRunAtTheirTimes) {
    TweenWorld w;
    Sequence seq = Tweens::Sequence();
    seq.AppendCallback(w.Note("0"))
        .Append(Tween::Delay(0.5f))
        .AppendCallback(w.Note("0.5"))
        .AppendInterval(1)
        .AppendCallback(w.Note("1.5"))
        .InsertCallback(1.0f, w.Note("1.0"));
    w.Frames(1);
    EXPECT_EQ(w.log, (Lines{"0"}));
    // The checks sit a frame before or after the due time, not on it, so the rounding of summed
    // frame times cannot decide the result. After 31 frames, for example, 0.517 s have passed.
    w.Frames(28);  // 29 frames: just short of 0.5 s
    EXPECT_EQ(w.log, (Lines{"0"}));
    w.Frames(2);
    EXPECT_EQ(w.log, (Lines{"0", "0.5"}));
    w.Frames(30);
    EXPECT_EQ(w.log, (Lines{"0", "0.5", "1.0"}));
    w.Frames(30);
    EXPECT_EQ(w.log, (Lines{"0", "0.5", "1.0", "1.5"}));
}

TEST(TweenSequence, JoinAndInsertOverlapTheTimeline) {
    TweenWorld w;
    GameObject* other = GameObject::Create("other");
    GameObject* third = GameObject::Create("third");
    Sequence seq = Tweens::Sequence();
    // Join starts together with the part appended before it, and Insert takes an absolute time.
    // The inserted move runs from 0.5 to 1.5 s and so stretches the whole sequence to 1.5 s.
    seq.Append(Tween::MoveX(w.transform(), 1, 1.0f).SetEase(Ease::Linear))
        .Join(Tween::MoveX(other->transform(), 2, 1.0f).SetEase(Ease::Linear))
        .Insert(0.5f, Tween::MoveX(third->transform(), 3, 1.0f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    w.Seconds(0.5);
    EXPECT_NEAR(w.transform().position().x, 0.5f, 1e-3);
    EXPECT_NEAR(other->transform().position().x, 1.0f, 1e-3);
    EXPECT_NEAR(third->transform().position().x, 0.0f, 1e-3);
    w.Seconds(1);
    EXPECT_EQ(third->transform().position().x, 3.0f);
}

TEST(TweenSequence, EachPartStartsFromWhereTheOneBeforeLeftIt) {
    TweenWorld w;
    Sequence seq = Tweens::Sequence();
    seq.Append(Tween::MoveX(w.transform(), 1, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::MoveX(w.transform(), 3, 0.5f).SetEase(Ease::Linear));
    w.Seconds(0.75);
    // The second move reads its start when its turn comes: halfway from 1 to 3 is 2. Had it taken
    // the 0 from when it was built, x would be 1.5.
    EXPECT_NEAR(w.transform().position().x, 2.0f, 1e-3);
}

TEST(TweenSequence, RestartLoopsReplayPartsAndCallbacks) {
    TweenWorld w;
    int completions = 0;
    Sequence seq = Tweens::Sequence();
    seq.AppendCallback(w.Note("tick"))
        .Append(Tween::MoveX(w.transform(), 1, 0.5f).SetEase(Ease::Linear))
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    // 1.25 s is two and a half passes of 0.5 s, so the third tick has already fired.
    w.Seconds(1.25);
    EXPECT_EQ(w.log, (Lines{"tick", "tick", "tick"}));
    EXPECT_NEAR(w.transform().position().x, 0.5f, 1e-3);  // back to the start, then halfway
    w.Seconds(1);
    EXPECT_EQ(w.log.size(), 3u);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(w.transform().position().x, 1.0f);
}

TEST(TweenSequence, YoyoPlaysBackwardsWithoutCallbacks) {
    TweenWorld w;
    Sequence seq = Tweens::Sequence();
    // The backward pass counts as one of the three loops, so the sequence ends on a forward pass
    // with x at 2.
    seq.Append(Tween::MoveX(w.transform(), 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(w.Note("end"))
        .Append(Tween::MoveX(w.transform(), 2, 0.5f).SetEase(Ease::Linear))
        .SetLoops(3, LoopType::Yoyo);
    w.Seconds(1.25);  // forward, then a quarter of the way back
    EXPECT_NEAR(w.transform().position().x, 1.5f, 1e-3);
    // This crosses the callback's place at 0.5 s on the way back, from 0.75 s to 0.25 s of the
    // timeline, and must not fire it.
    w.Seconds(0.5);
    EXPECT_NEAR(w.transform().position().x, 0.5f, 1e-3);
    EXPECT_EQ(w.log, (Lines{"end"}));
    w.Seconds(1.25);  // the third pass runs forwards again
    EXPECT_EQ(w.log, (Lines{"end", "end"}));
    EXPECT_EQ(w.transform().position().x, 2.0f);
}

TEST(TweenSequence, RefusesChangesOnceStartedOrForBusyTweens) {
    TweenWorld w;
    Lines errors;
    engine::Log::SetSink(
        [&](engine::Log::Level, std::string_view line) { errors.emplace_back(line); });
    Sequence seq = Tweens::Sequence();
    Tween move = Tween::MoveX(w.transform(), 1, 0.5f);
    seq.Append(move);
    Sequence other = Tweens::Sequence();
    other.Append(move);  // already in a sequence
    // A refused Append adds no time: the 0.5 s move stays with the first sequence only.
    EXPECT_EQ(other.Duration(), 0.0f);
    w.Frames(1);
    seq.AppendCallback(w.Note("late"));  // already playing
    w.Seconds(1);
    // The sink writes to the local `errors`, so it must not stay set once this test returns.
    engine::Log::SetSink(nullptr);
    EXPECT_TRUE(w.log.empty());
    // Refusals are logged and not thrown, and the exact comparison also shows that nothing else
    // was logged.
    EXPECT_EQ(errors, (Lines{"Sequence.Append: the tween is already in a sequence",
                             "Sequence.AppendCallback: the sequence is already playing"}));
}

}  // namespace
