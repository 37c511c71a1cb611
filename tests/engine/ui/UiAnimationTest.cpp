/*
 * Plays the window clips of UiAnimation on a canvas rectangle and reads the result back as the
 * window's x scale and its CanvasGroup's alpha. The fixture builds one window with the component;
 * the tests start a clip, step frames and compare the look at the start, midway and at the end.
 */
#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiAnimation.h"

using namespace engine;

namespace {

class UiAnimationClips : public uitest::UiTest {
  protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        window_ = &MakeRect(MakeCanvas("HUD"), "p_task", {0, 0}, {800, 1000})->gameObject();
        anim_ = window_->AddComponent<UiAnimation>();
    }
    float Scale() const { return window_->transform().localScale().x; }
    // Call this only once a fading clip has played: SetUp adds no CanvasGroup, and the pointer is
    // not checked.
    float Alpha() const { return window_->GetComponent<CanvasGroup>()->alpha; }
    // The time scale is global, so the zero set by one test must not reach the next.
    void TearDown() override { Time::SetTimeScale(1); }

    GameObject* window_ = nullptr;
    UiAnimation* anim_ = nullptr;
};

TEST_F(UiAnimationClips, ShowGrowsAndFadesInThenStops) {
    ASSERT_TRUE(anim_->Play("UI Show"));
    // The first look applies at once, so the window never flashes at full size.
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_TRUE(anim_->IsPlaying("UI Show"));
    EXPECT_FALSE(anim_->IsPlaying("UI Close"));
    Step(6);
    EXPECT_GT(Alpha(), 0);
    EXPECT_TRUE(anim_->isPlaying());
    Step(12);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FALSE(anim_->isPlaying());
}

TEST_F(UiAnimationClips, CloseRunsBackAndReplaysWhenAskedTwice) {
    anim_->Play("UI Show");
    Step(30);
    anim_->CrossFade("UI Close");
    Step(3);
    anim_->CrossFade("UI Close");
    // Three frames into the fade alpha would be below 1; a full 1 shows that the second call
    // restarted the clip.
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(anim_->IsPlaying("UI Close"));
    Step(30);
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(anim_->isPlaying());
}

TEST_F(UiAnimationClips, RunsOnTheDeviceClockAndKeepsTheAuthoredScale) {
    // The scale the window has when the component wakes is its full size.
    GameObject* big = &MakeRect(window_->parent(), "p_other", {0, 0}, {10, 10})->gameObject();
    big->transform().SetLocalScale({2, 2, 1});
    auto* other = big->AddComponent<UiAnimation>();
    Time::SetTimeScale(0);
    other->Play("UI Show");
    Step(30);
    // The clip's end scale of 1 multiplies the authored 2, and it gets there although scaled time
    // stands still.
    EXPECT_FLOAT_EQ(other->transform().localScale().x, 2);
    EXPECT_FALSE(other->isPlaying());
    EXPECT_FALSE(anim_->Play("UI Wobble"));
}

TEST_F(UiAnimationClips, OwnClipsNextToTheStandardOnes) {
    anim_->clips.push_back({"Pop", 0.1f, 1.2f, 1.0f, 1.0f, 1.0f, Ease::Linear});
    anim_->Play("Pop");
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    // Alpha is 1 at both ends of this clip, so no CanvasGroup is added for it.
    EXPECT_EQ(window_->GetComponent<CanvasGroup>(), nullptr);
    Step(12);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_TRUE(anim_->FindClip("UI Show") != nullptr);
}

}  // namespace
