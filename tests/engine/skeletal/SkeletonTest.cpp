/*
 * Poses a skeleton directly, with no engine or component, and compares the result with values
 * worked out from the fixture. Apply changes local bone poses and slots, UpdateWorldTransforms
 * turns the local poses into world matrices, and CollectDrawItems reads those to list the images.
 * A change to a pose therefore reaches the images only after the update. In the setup pose the
 * list holds body, arm and eye, in that order, and the tests index it that way.
 */
#include "engine/skeletal/Skeleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureSkeleton.h"
#include "engine/skeletal/SkeletonError.h"

namespace engine {
namespace {

class SkeletonTest : public ::testing::Test {
  protected:
    SkeletonTest() : data_(LoadFixtureSkeleton()), skeleton_(data_) {}

    // The reset comes first so that nothing an earlier animation set stays behind: after wave,
    // grow would otherwise find the arm still turned. The result then depends on the arguments
    // alone.
    void Pose(const std::string& animation, float time, bool loop = false) {
        skeleton_.SetToSetupPose();
        skeleton_.Apply(data_->RequireAnimation(animation), time, loop, 1);
        skeleton_.UpdateWorldTransforms();
    }
    std::vector<SkeletonDrawItem> Items() const {
        std::vector<SkeletonDrawItem> items;
        skeleton_.CollectDrawItems(items);
        return items;
    }
    // This is the local rotation, and the arm's rest rotation is 0, so it equals the key's angle
    // whatever the body does.
    float ArmRotation() const { return skeleton_.bonePose(data_->FindBone("arm")).rotation; }

    // Must stay declared before skeleton_, which is built from it; members are initialised in
    // order of declaration.
    std::shared_ptr<const SkeletonData> data_;
    Skeleton skeleton_;
};

TEST_F(SkeletonTest, LinearAndSteppedKeys) {
    struct Case {
        const char* animation;
        float time;
        float rotation;
    };
    // Wave is linear, so 0.25 s gives a quarter of 90, and a time past the last key keeps that
    // key's value. Step holds 0 right up to its key at 0.5 s and then jumps.
    const Case cases[] = {
        {"wave", 0, 0}, {"wave", 0.25f, 22.5f}, {"wave", 1, 90},    {"wave", 5, 90},
        {"step", 0, 0}, {"step", 0.49f, 0},     {"step", 0.5f, 90}, {"step", 0.9f, 90},
    };
    for (const Case& c : cases) {
        Pose(c.animation, c.time);
        EXPECT_NEAR(ArmRotation(), c.rotation, 1e-3) << c.animation << " at " << c.time;
    }
    Pose("wave", 1.25f, true);  // loops wrap
    EXPECT_NEAR(ArmRotation(), 22.5f, 1e-3);
}

// Keys are found by a guess from even spacing and steps from there: uneven keys, keys at one
// time (a jump: the later one holds from that time on) and times past the ends.
TEST(SkeletonKeys, FoundWhateverTheirSpacing) {
    std::string json = kFixtureSkeletonJson;
    const std::string wave = R"({"time": 0, "angle": 0}, {"time": 1, "angle": 90})";
    // Only the first match is replaced, which is wave's rotate keys, so the other animations keep
    // theirs.
    json.replace(json.find(wave), wave.size(),
                 R"({"time": 0, "angle": 0}, {"time": 0.15, "angle": 20},
                    {"time": 0.15, "angle": 60}, {"time": 0.3, "angle": 60},
                    {"time": 0.9, "angle": 120}, {"time": 0.92, "angle": 120},
                    {"time": 0.94, "angle": 120}, {"time": 0.96, "angle": 120},
                    {"time": 0.98, "angle": 120}, {"time": 0.99, "angle": 120},
                    {"time": 1, "angle": 150})");
    const auto data = SkeletonLoader::Parse(json, "uneven.json");
    Skeleton skeleton(data);
    const int arm = data->FindBone("arm");
    // Between two keys the value is linear: at 0.5 s it is 60 + 60 * 0.2 / 0.6 = 80. Eleven evenly
    // spaced keys would put that time at key 5, but key 5 is at 0.92 s and the one needed is key
    // 3, at 0.3 s. At 0.15 s the later of the two keys counts, giving 60 and not 20.
    const struct {
        float time;
        float rotation;
    } cases[] = {{0, 0},       {0.1f, 13.333f}, {0.15f, 60}, {0.2f, 60}, {0.5f, 80},
                 {0.91f, 120}, {0.995f, 135},   {1, 150},    {3, 150}};
    for (const auto& c : cases) {
        skeleton.SetToSetupPose();
        skeleton.Apply(data->RequireAnimation("wave"), c.time, false, 1);
        EXPECT_NEAR(skeleton.bonePose(arm).rotation, c.rotation, 1e-3) << "at " << c.time;
    }
}

TEST_F(SkeletonTest, BoneHierarchyComposesParentTransforms) {
    // body rotated 90° and scaled 2 about the root: the arm's rest offset (20, 30) turns into
    // (-60, 40) from the body at (0, 50).
    BonePose& body = skeleton_.bonePose(data_->FindBone("body"));
    body.rotation = 90;
    body.scaleX = 2;
    body.scaleY = 2;
    // The lines above change only the local pose; boneWorld and the image matrices follow with
    // this call.
    skeleton_.UpdateWorldTransforms();
    const Vec2 arm = skeleton_.boneWorld(data_->FindBone("arm")).Apply({0, 0});
    EXPECT_NEAR(arm.x, -60, 1e-3);
    EXPECT_NEAR(arm.y, 90, 1e-3);
    // The arm's image is centred 10 px along the arm, which now points up.
    const auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    const Vec2 centre = items[1].matrix.Apply({0, 0});
    EXPECT_NEAR(centre.x, -60, 1e-3);
    // The body's scale also applies to the image's offset: 10 px become 20, and 90 + 20 is 110.
    EXPECT_NEAR(centre.y, 110, 1e-3);
}

// Bone and slot matrices are kept between poses: a figure posed frame after frame draws what a
// figure posed once at the same moment draws.
TEST_F(SkeletonTest, KeptMatricesEqualAFreshPoseFrameAfterFrame) {
    struct Frame {
        const char* animation;
        float time;
    };
    // Covers a repeated pose, a new time, a change of animation and a return to the first pose, so
    // both keeping a matrix and renewing it are exercised.
    const Frame frames[] = {{"wave", 0},    {"wave", 0},     {"wave", 0.5f}, {"grow", 0.5f},
                            {"grow", 0.5f}, {"blink", 0.1f}, {"wave", 1},    {"wave", 0}};
    for (const Frame& f : frames) {
        Pose(f.animation, f.time);
        // Gets no reset before Apply, so the comparison relies on a new skeleton starting in the
        // setup pose.
        Skeleton fresh(data_);
        fresh.Apply(data_->RequireAnimation(f.animation), f.time, false, 1);
        fresh.UpdateWorldTransforms();
        std::vector<SkeletonDrawItem> expected;
        fresh.CollectDrawItems(expected);
        const auto items = Items();
        ASSERT_EQ(items.size(), expected.size()) << f.animation << " at " << f.time;
        for (size_t i = 0; i < items.size(); ++i) {
            // A point away from the origin shows errors in rotation and scale as well as in
            // position.
            const Vec2 got = items[i].matrix.Apply({1, 1});
            const Vec2 want = expected[i].matrix.Apply({1, 1});
            // Compared without tolerance: a kept matrix has to give exactly the values of a newly
            // computed one.
            EXPECT_EQ(got, want) << f.animation << " at " << f.time << ", image " << i;
        }
    }
    // A pose set by hand after drawing moves the images on that bone and those under it.
    const Vec2 before = Items()[1].matrix.Apply({0, 0});
    // The last frame left the body unrotated and unscaled, so moving it by 5 moves the arm's image
    // by 5 too.
    skeleton_.bonePose(data_->FindBone("body")).x += 5;
    skeleton_.UpdateWorldTransforms();
    EXPECT_NEAR(Items()[1].matrix.Apply({0, 0}).x - before.x, 5, 1e-4);
}

TEST_F(SkeletonTest, DrawItemsFollowSlotOrderWithTheirColours) {
    const auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].image, "Fig/body");
    EXPECT_EQ(items[1].image, "Fig/arm");
    EXPECT_EQ(items[2].image, "Fig/eye_open");
    EXPECT_FLOAT_EQ(items[1].color.r, 1);
    // The fixture's colour #FF000080 has its alpha last: hex 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(items[1].color.a, 128 / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(items[0].width, 60);
}

TEST_F(SkeletonTest, SlotKeysSwapAttachmentsAndBlendColours) {
    Pose("blink", 0.1f);
    EXPECT_EQ(Items()[2].image, "Fig/eye_closed");
    Pose("blink", 0.3f);
    EXPECT_EQ(Items()[2].image, "Fig/eye_open");
    Pose("fade", 0);  // fully transparent images are left out
    // With the body left out the later images move up one place, so the arm is now at index 0.
    EXPECT_EQ(Items().size(), 2u);
    Pose("fade", 0.5f);
    // Half way between alpha 0 and 1 the body is visible again and back at index 0.
    EXPECT_NEAR(Items()[0].color.a, 0.5f, 1e-4);
}

TEST_F(SkeletonTest, ScaleKeysMultiplyTheRestScale) {
    Pose("grow", 0.5f);
    const BonePose& body = skeleton_.bonePose(data_->FindBone("body"));
    // Half way from 1 to 2 is 1.5, and from 1 to 3 is 2. The body's rest scale is 1, so the
    // products are the key values themselves.
    EXPECT_FLOAT_EQ(body.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(body.scaleY, 2);
}

TEST_F(SkeletonTest, SkinSwapsAttachmentsAndFallsBackToTheDefault) {
    // The new skin shows in the next collected items with no new pose or transform update.
    skeleton_.SetSkin("fancy");
    auto items = Items();
    EXPECT_EQ(skeleton_.skinName(), "fancy");
    EXPECT_EQ(items[0].image, "Fig/fancy_body");
    EXPECT_FLOAT_EQ(items[0].width, 64);
    EXPECT_EQ(items[1].image, "Fig/arm");  // not in "fancy": the default one
    skeleton_.SetSkin("default");
    EXPECT_EQ(Items()[0].image, "Fig/body");
}

TEST_F(SkeletonTest, UnknownSkinNamesTheFileAndTheName) {
    try {
        skeleton_.SetSkin("party");
        FAIL() << "no error";
    } catch (const SkeletonError& e) {
        EXPECT_STREQ(e.what(), "fixture.json: no skin \"party\"");
    }
    // The failed call must leave the skin that was set before it.
    EXPECT_EQ(skeleton_.skinName(), "default");
    try {
        data_->RequireBone("tail");
        FAIL() << "no error";
    } catch (const SkeletonError& e) {
        EXPECT_STREQ(e.what(), "fixture.json: no bone \"tail\"");
    }
}

}  // namespace
}  // namespace engine
