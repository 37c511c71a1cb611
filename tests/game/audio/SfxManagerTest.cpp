/*
 * Checks when the two skeletal effects of SfxManager show, which animation they play and when they
 * hide again. The fixture builds both effects under the manager's object, hands them over and runs
 * one frame so that the manager can hide them. Each test then triggers an effect and steps time
 * past its animations.
 */
#include <gtest/gtest.h>

#include "engine/skeletal/SkeletonAnimation.h"
#include "game/audio/SfxManager.h"
#include "game/floor/FloorWorld.h"

namespace {

class SfxManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* object = engine::GameObject::Create("SfxManager");
        publicity = Effect(*object, "skel_xuanchuan", "Skeletons/Effects/xuanchuan");
        upgrade = Effect(*object, "skel_upgradeAdorn", "Skeletons/Effects/upgrade");
        sfx = object->AddComponent<SfxManager>();
        sfx->skel_xuanchuan = publicity;
        sfx->skel_upgradeAdorn = upgrade;
        world.StepFrames(1);
    }
    static engine::SkeletonAnimation* Effect(engine::GameObject& parent, const char* name,
                                             const char* path) {
        auto* child = engine::GameObject::Create(name, &parent);
        // The child is off while the component is added, so skeletonPath is already set when the
        // object becomes active.
        child->SetActive(false);
        auto* effect = child->AddComponent<engine::SkeletonAnimation>();
        effect->skeletonPath = path;
        child->SetActive(true);
        return effect;
    }

    floortest::FloorWorld world;
    SfxManager* sfx = nullptr;
    engine::SkeletonAnimation* publicity = nullptr;
    engine::SkeletonAnimation* upgrade = nullptr;
};

TEST_F(SfxManagerTest, PublicityEffectAppearsLoopsAndDisappears) {
    EXPECT_FALSE(publicity->gameObject().activeSelf()) << "hidden when the scene starts";
    sfx->ShowXuanChuan(true);
    EXPECT_TRUE(publicity->gameObject().activeSelf());
    EXPECT_EQ(publicity->CurrentName(), "chuxian");
    // Long enough for the appearing animation to end and the looping one to take over without
    // another call.
    world.StepSeconds(3);
    EXPECT_EQ(publicity->CurrentName(), "xuanchuan");
    sfx->ShowXuanChuan(false);
    EXPECT_EQ(publicity->CurrentName(), "xiaoshi");
    world.StepSeconds(3);
    EXPECT_FALSE(publicity->gameObject().activeSelf());
}

TEST_F(SfxManagerTest, UpgradeEffectPlaysOnceAtTheFacilityAfterADelay) {
    auto* facility = engine::GameObject::Create("facility");
    facility->transform().SetPosition({2, -3, 0});
    sfx->ShowUpgradeAdorn(*facility);
    // These two steps bracket the delay: nothing shows after 0.25 seconds, but the effect is up by
    // 0.35.
    world.StepSeconds(0.25);
    EXPECT_FALSE(upgrade->gameObject().activeSelf());
    world.StepSeconds(0.1);
    EXPECT_TRUE(upgrade->gameObject().activeSelf());
    EXPECT_EQ(upgrade->transform().position(), (engine::Vec3{2, -3, 0}));
    EXPECT_EQ(upgrade->CurrentName(), "animation");
    // The effect hides itself once its single pass ends; no call from outside is needed.
    world.StepSeconds(1.2);
    EXPECT_FALSE(upgrade->gameObject().activeSelf());
}

}  // namespace
