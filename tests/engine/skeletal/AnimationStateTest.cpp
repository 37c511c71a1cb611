/*
 * Plays the fixture skeleton's animations on numbered tracks and checks the names, completions and
 * poses that come out. Time moves only through Update, and a pose reaches the skeleton only
 * through Apply, so the tests advance first and then read the arm's rotation or the body's height.
 * The expected values rest on the fixture: "wave" turns the arm evenly from 0 to 90 in 1 s, "step"
 * has the arm at 90 from 0.5 s, "blink" lasts 0.5 s, and "jump" raises the body from 50 by 50 per
 * second.
 */
#include "engine/skeletal/AnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureSkeleton.h"
#include "engine/skeletal/Skeleton.h"
#include "engine/skeletal/SkeletonError.h"

namespace engine {
namespace {

class AnimationStateTest : public ::testing::Test {
  protected:
    // data_ is declared before the two members built from it, and must stay so, since members are
    // initialised in order of declaration. The listener records completions from all tracks as
    // "track:name".
    AnimationStateTest() : data_(LoadFixtureSkeleton()), skeleton_(data_), state_(data_) {
        state_.AddCompleteListener([this](int track, const std::string& name) {
            completed_.push_back(std::to_string(track) + ":" + name);
        });
    }

    // Applies once, after the last frame. Step(0) therefore refreshes the pose without moving
    // time.
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            state_.Update(seconds);
        state_.Apply(skeleton_);
    }
    float ArmRotation() const { return skeleton_.bonePose(data_->FindBone("arm")).rotation; }
    float BodyY() const { return skeleton_.bonePose(data_->FindBone("body")).y; }

    std::shared_ptr<const SkeletonData> data_;
    Skeleton skeleton_;
    AnimationState state_;
    std::vector<std::string> completed_;
};

TEST_F(AnimationStateTest, OnceCompletesOnceAndHoldsItsLastFrame) {
    int handlerCalls = 0;
    auto entry = state_.SetAnimation(0, "wave", false);
    entry->onComplete = [&](TrackEntry&) { ++handlerCalls; };
    Step(0.1f, 30);  // three times the duration
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(completed_, (std::vector<std::string>{"0:wave"}));
    EXPECT_FLOAT_EQ(ArmRotation(), 90);
    EXPECT_EQ(state_.CurrentName(0), "wave");
}

TEST_F(AnimationStateTest, LoopCompletesAtTheEndOfEveryLoop) {
    state_.SetAnimation(0, "wave", true);
    Step(0.25f, 14);  // 3.5 loops
    EXPECT_EQ(completed_.size(), 3u);
    // One long frame that spans two loop ends reports both.
    Step(2.0f);
    EXPECT_EQ(completed_.size(), 5u);
    EXPECT_NEAR(ArmRotation(), 45, 1e-3);  // half way through a loop
}

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenTheCurrentOneCompletes) {
    state_.SetAnimation(0, "wave", false);
    state_.AddAnimation(0, "jump", true, 0);
    Step(0.5f);
    EXPECT_EQ(state_.CurrentName(), "wave");
    Step(0.75f);  // 0.25 s past the end of "wave" carries into "jump"
    EXPECT_EQ(state_.CurrentName(), "jump");
    EXPECT_EQ(completed_, (std::vector<std::string>{"0:wave"}));
    EXPECT_NEAR(BodyY(), 50 + 100 * 0.25f / 2, 1e-3);
    EXPECT_FLOAT_EQ(ArmRotation(), 0);  // "jump" does not key the arm: rest pose
}

TEST_F(AnimationStateTest, QueuedBehindALoopWaitsForTheLoopInProgressAndTheDelay) {
    state_.SetAnimation(0, "wave", true);
    Step(1.5f);
    // Added at 1.5 s: the running loop ends at 2.0 and the delay adds 0.25, so "jump" is due at
    // 2.25, between the two steps that follow.
    state_.AddAnimation(0, "jump", false, 0.25f);
    Step(0.6f);  // 2.1: loop ended at 2.0, delay runs to 2.25
    EXPECT_EQ(state_.CurrentName(), "wave");
    Step(0.2f);
    EXPECT_EQ(state_.CurrentName(), "jump");
}

TEST_F(AnimationStateTest, AddOnAnEmptyTrackWaitsOutItsDelayInTheRestPose) {
    state_.AddAnimation(0, "jump", false, 0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(BodyY(), 50);
    // 0.75 s in total less the 0.5 s delay leaves "jump" at 0.25 s, where the body is at 62.5.
    Step(0.5f);
    EXPECT_NEAR(BodyY(), 50 + 100 * 0.25f / 2, 1e-3);
}

TEST_F(AnimationStateTest, CompletionHandlerMaySetTheNextAnimation) {
    auto entry = state_.SetAnimation(0, "blink", false);
    // "blink" ends during the 0.6 s step, so the handler replaces the very entry that is calling
    // it.
    entry->onComplete = [this](TrackEntry&) { state_.SetAnimation(0, "wave", true); };
    Step(0.6f);
    EXPECT_EQ(state_.CurrentName(), "wave");
}

TEST_F(AnimationStateTest, SetAnimationDropsTheQueueAndTheOldEntryNeverCompletes) {
    int oldCalls = 0;
    state_.SetAnimation(0, "wave", false)->onComplete = [&](TrackEntry&) { ++oldCalls; };
    state_.AddAnimation(0, "jump", false, 0);
    Step(0.5f);
    state_.SetAnimation(0, "blink", true);
    // Long enough for "wave", stopped half way, to have ended and "jump" to have begun, had either
    // survived.
    Step(1.2f);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(state_.CurrentName(), "blink");
}

TEST_F(AnimationStateTest, TimeScaleSpeedsPlaybackUp) {
    state_.SetTimeScale(2);
    state_.SetAnimation(0, "wave", false);
    // At double speed 0.25 s plays 0.5 s of "wave", half of its turn.
    Step(0.25f);
    EXPECT_NEAR(ArmRotation(), 45, 1e-3);
    Step(0.25f);
    EXPECT_EQ(completed_.size(), 1u);
}

TEST_F(AnimationStateTest, HigherTrackOverridesWhatItKeys) {
    state_.SetAnimation(0, "wave", true);
    state_.SetAnimation(1, "step", true);
    state_.SetAnimation(2, "jump", true);
    Step(0.75f);
    EXPECT_FLOAT_EQ(ArmRotation(), 90);  // "step" wins over "wave"
    EXPECT_NEAR(BodyY(), 50 + 100 * 0.75f / 2, 1e-3);
    state_.ClearTrack(1);
    // No time passes, but the pose is applied again without "step", and the arm falls back to 0.75
    // * 90 = 67.5 from "wave".
    Step(0);
    EXPECT_NEAR(ArmRotation(), 67.5f, 1e-3);
    EXPECT_EQ(state_.CurrentName(1), "");
}

TEST_F(AnimationStateTest, OneLongFrameRunsThroughSeveralQueuedEntries) {
    state_.SetAnimation(0, "blink", false);    // ends at 0.5
    state_.AddAnimation(0, "wave", false, 0);  // 0.5 to 1.5
    state_.AddAnimation(0, "jump", true, 0);   // from 1.5
    Step(1.75f);
    EXPECT_EQ(state_.CurrentName(), "jump");
    EXPECT_EQ(completed_, (std::vector<std::string>{"0:blink", "0:wave"}));
    EXPECT_NEAR(BodyY(), 50 + 100 * 0.25f / 2, 1e-3);  // the last 0.25 s carried into "jump"
}

TEST(AnimationStateTracks, ApplyInTrackOrderWhateverOrderTheyWereMadeIn) {
    // Track 1 plays "step" (the arm at 90 from 0.5 s), every other track "wave" (the arm at
    // 67.5 at 0.75 s): the highest track is applied last and its arm shows.
    struct Op {
        int track;
        bool clear = false;
    };
    struct Case {
        std::vector<Op> ops;
        float arm;
    };
    // The third case clears track 2, which leaves "step" on top and the arm at 90. The last one
    // clears track 1 and sets it again after track 2, and "wave" on track 2 must still win.
    const std::vector<Case> cases = {
        {{{0}, {1}}, 90},
        {{{1}, {0}}, 90},
        {{{2}, {1}, {0}, {2, true}}, 90},
        {{{1}, {0}, {0, true}, {0}}, 90},
        {{{2}, {0}, {1}}, 67.5f},
        {{{0}, {1}, {1, true}, {2}, {1}}, 67.5f},
    };
    for (const Case& c : cases) {
        auto data = LoadFixtureSkeleton();
        Skeleton skeleton(data);
        AnimationState state(data);
        std::string made;
        for (const Op& op : c.ops) {
            made += (op.clear ? "clear " : "set ") + std::to_string(op.track) + ", ";
            if (op.clear)
                state.ClearTrack(op.track);
            else
                state.SetAnimation(op.track, op.track == 1 ? "step" : "wave", true);
        }
        state.Update(0.75f);
        state.Apply(skeleton);
        EXPECT_NEAR(skeleton.bonePose(data->FindBone("arm")).rotation, c.arm, 1e-3) << made;
        // "step" is playing on track 1 in each case, even where a higher track hides it.
        EXPECT_EQ(state.CurrentName(1), "step") << made;
    }
}

TEST_F(AnimationStateTest, MixCrossFadesFromTheOldPose) {
    state_.SetDefaultMix(0.5f);
    state_.SetAnimation(0, "step", true);
    Step(0.6f);  // arm at 90
    // "jump" does not key the arm, so the fade runs from 90 to the rest pose at 0. After 0.25 of
    // 0.5 s it must lie strictly between, and after 0.55 s it has arrived.
    state_.SetAnimation(0, "jump", true);
    Step(0.25f);
    EXPECT_GT(ArmRotation(), 0);
    EXPECT_LT(ArmRotation(), 90);
    Step(0.3f);  // the fade is over
    EXPECT_FLOAT_EQ(ArmRotation(), 0);
}

TEST_F(AnimationStateTest, UnknownAnimationNamesTheFileAndTheName) {
    try {
        state_.SetAnimation(0, "dance", true);
        FAIL() << "no error";
    } catch (const SkeletonError& e) {
        EXPECT_STREQ(e.what(), "fixture.json: no animation \"dance\"");
    }
    EXPECT_THROW(state_.AddAnimation(0, "dance", true, 0), SkeletonError);
    // The failed calls must leave the track empty, with no half-made entry behind.
    EXPECT_EQ(state_.CurrentName(), "");
}

}  // namespace
}  // namespace engine
