/*
 * Drives a SkeletalFigure by hand with movement directions and watches two results: which way it
 * faces and which animation its skeleton plays. MakeFigure supplies a nurse-sized minimum of
 * parts, a loaded skeleton plus the figure on one object, and needs a FloorWorld alive first.
 * Direction changes act at once on the animation but only after a run of calls on the facing, so
 * the two are tested apart.
 */
#include <gtest/gtest.h>

#include "FloorWorld.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "game/floor/SkeletalFigure.h"

using floortest::FloorWorld;

namespace {

struct Figure {
    engine::SkeletonAnimation* anim = nullptr;
    SkeletalFigure* figure = nullptr;
};

Figure MakeFigure() {
    engine::GameObject* object = engine::GameObject::Create("hushi");
    auto* anim = object->AddComponent<engine::SkeletonAnimation>();
    anim->skeletonPath = "Skeletons/Staff/hushi";
    anim->animationName = "daiji";
    // The skeleton is loaded before the figure is added, so the figure joins an object whose
    // animations can already be played.
    EXPECT_TRUE(anim->Initialize());
    auto* figure = object->AddComponent<SkeletalFigure>();
    return {anim, figure};
}

// Facing after feeding a run of directions, one a frame ('L' left, 'R' right, 'U' straight up).
struct FacingCase {
    const char* moves;
    int facing;
};

class SkeletalFigureFacing : public ::testing::TestWithParam<FacingCase> {};

TEST_P(SkeletalFigureFacing, TurnsOnlyAfterSixFramesInTheNewDirection) {
    FloorWorld world;
    Figure f = MakeFigure();
    // The world isn't stepped in this loop: each SetCurDirection call counts as one frame of the
    // run.
    for (const char* c = GetParam().moves; *c != '\0'; ++c) {
        const engine::Vec2 v = *c == 'L'   ? engine::Vec2{-1, 0}
                               : *c == 'R' ? engine::Vec2{1, 0}
                                           : engine::Vec2{0, 1};
        f.figure->SetCurDirection(v);
    }
    EXPECT_EQ(f.figure->Facing(), GetParam().facing) << GetParam().moves;
}

// Figures start facing right (1). Five L calls leave that as it is and the sixth turns to -1. In
// the zigzag each R breaks the run at five, so the count starts over and the figure never turns.
INSTANTIATE_TEST_SUITE_P(Cases, SkeletalFigureFacing,
                         ::testing::Values(FacingCase{"LLLLL", 1}, FacingCase{"LLLLLL", -1},
                                           // zigzag never holds long enough to turn
                                           FacingCase{"LLLLLRLLLLLR", 1},
                                           FacingCase{"LLLLLLRRRRR", -1},
                                           FacingCase{"LLLLLLRRRRRR", 1},
                                           // straight up counts as right
                                           FacingCase{"LLLLLLUUUUUU", 1}));

TEST(SkeletalFigure, WalksWhileMovingAndIdlesWhenStanding) {
    FloorWorld world;
    Figure f = MakeFigure();
    f.figure->SetCurDirection({0.6f, 0.8f});
    EXPECT_EQ(f.anim->CurrentName(), "zoulu");
    // Keeps the track entry itself, since comparing names could not tell a continued walk from one
    // started again.
    auto walking = f.anim->state().GetCurrent(0);
    f.figure->SetCurDirection({1, 0});
    EXPECT_EQ(f.anim->state().GetCurrent(0), walking) << "a playing walk is not restarted";
    f.figure->SetCurDirection({});
    EXPECT_EQ(f.anim->CurrentName(), "daiji");
}

TEST(SkeletalFigure, AlternativeLookAndManualMode) {
    FloorWorld world;
    Figure f = MakeFigure();
    f.figure->SwitchAvatar();
    f.figure->SetCurDirection({1, 0});
    EXPECT_EQ(f.anim->CurrentName(), "zoulu_xin");
    f.figure->ResetAvatar();
    f.figure->autoSwitchIdleWalk = false;
    // A zero direction would normally bring back the idle; with the switch off, even the look
    // reset just before doesn't change the playing animation.
    f.figure->SetCurDirection({});
    EXPECT_EQ(f.anim->CurrentName(), "zoulu_xin") << "manual figures are left alone";
    // One call is enough here: forcing the flip skips the six-call wait.
    f.figure->ForceFlipX(-1);
    EXPECT_EQ(f.figure->Facing(), -1);
}

TEST(SkeletalFigure, PlayOnceCallsBackWhenDone) {
    FloorWorld world;
    Figure f = MakeFigure();
    // A counter instead of a flag, so a second callback would show too. The two checks place the
    // end of the animation between 0.5 and 1 second.
    int done = 0;
    f.figure->PlayAnimOnce("zoulu", [&done] { ++done; });
    world.StepSeconds(0.5);
    EXPECT_EQ(done, 0);
    world.StepSeconds(0.5);
    EXPECT_EQ(done, 1);
}

}  // namespace
