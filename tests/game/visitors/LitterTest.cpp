/*
 * Checks how floor litter appears, gets cleared and pays, by running a simulated floor one step at
 * a time. Open sets the prestige and builds the camera, the coin thrower and the litter manager,
 * whose pointers are null until then, so it comes first in each test. The tests then let time pass
 * or create pieces directly, clear them by tap or through the manager, and read the outcome from
 * the manager's list, the coins on the floor, the notification and sound counts and the litter
 * figures in RunState.
 */
#include <gtest/gtest.h>

#include "engine/assets/Prefab.h"
#include "game/economy/CoinThrower.h"
#include "game/economy/DropCoin.h"
#include "game/floor/FloorWorld.h"
#include "game/floor/GameManager.h"
#include "game/floor/SkeletalEffect.h"
#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/visitors/Garbage.h"
#include "game/visitors/GarbageManager.h"

using floortest::FloorWorld;

namespace {

using floortest::NotifyCount;

class LitterTest : public ::testing::Test {
  protected:
    // The prestige is added before the managers are created, so they find it in place from their
    // first frame. The closing step is that first frame, and the waits in the tests count from it.
    void Open(int64_t prestige) {
        BeanManager::Instance().AddPlayerPrestige(prestige);
        camera = world.MakeCamera();
        world.MakeHud();
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        thrower = engine::GameObject::Create("CoinThrower")->AddComponent<CoinThrower>();
        litter = engine::GameObject::Create("GarbageManager")->AddComponent<GarbageManager>();
        world.Step();
    }
    // Prunes references whose piece is gone before counting. This edits the manager's own list, so
    // a later front() or loop meets live pieces.
    size_t Listed() {
        std::erase_if(litter->garbages, [](const engine::Ref<Garbage>& g) { return !g; });
        return litter->garbages.size();
    }
    void TapPiece(const Garbage& piece) {
        world.Tap(
            FloorWorld::ScreenOf(*camera, piece.transform().position() + engine::Vec3{0, 0.3f, 0}));
    }
    // The acorns of the litter coins lying on the floor.
    std::vector<int64_t> LitterCoins() const {
        std::vector<int64_t> prices;
        for (const auto& coin : thrower->coins) {
            // References to coins already gone are skipped, and so are coins of other groups,
            // which lets the tests compare against an exact list.
            if (coin && coin->group == Garbage::kPayGroup)
                prices.push_back(coin->Price);
        }
        return prices;
    }

    FloorWorld world;
    engine::Camera* camera = nullptr;
    CoinThrower* thrower = nullptr;
    GarbageManager* litter = nullptr;
};

struct SpawnCase {
    int64_t prestige;
    size_t afterOneInterval;
};

class LitterSpawnTest : public LitterTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(LitterSpawnTest, ComesOneIntervalAfterStartFromTheUnlockPrestigeOn) {
    Open(GetParam().prestige);
    // The checks at 59.5 s and 60.5 s bracket the 60 s interval, leaving half a second for the
    // frame already run in Open.
    world.StepSeconds(59.5);
    EXPECT_EQ(Listed(), 0u) << "nothing before the first interval";
    world.StepSeconds(1);
    EXPECT_EQ(Listed(), GetParam().afterOneInterval);
    for (const auto& piece : litter->garbages) {
        const engine::Vec3 at = piece->transform().position();
        // Only x and y count towards the radius, with 0.6 of slack; the depth has to match the
        // constant.
        EXPECT_LE(std::hypot(at.x, at.y), GarbageManager::kSpawnRadius + 0.6f);
        EXPECT_FLOAT_EQ(at.z, GarbageManager::kDepth);
    }
}

INSTANTIATE_TEST_SUITE_P(Prestige, LitterSpawnTest,
                         ::testing::Values(SpawnCase{99, 0}, SpawnCase{100, 1}));

TEST_F(LitterTest, NoSixthPieceUntilOneIsCleared) {
    Open(100);
    // 361 s spans six intervals, yet five pieces lie there and five are counted as spawned: the
    // sixth interval adds nothing while the floor is full.
    world.StepSeconds(6 * 60 + 1);
    EXPECT_EQ(Listed(), 5u);
    EXPECT_EQ(RunState::Instance().litter.spawned, 5);
    litter->RecycleGarbage(litter->garbages.front().get());
    EXPECT_EQ(Listed(), 4u);
    // This runs to 421 s, just past the seventh interval at 420 s, which fills the free place.
    world.StepSeconds(60);
    EXPECT_EQ(Listed(), 5u);
}

struct PayCase {
    int64_t prestige;
    bool guide;
    int64_t pay;
};

class LitterPayTest : public LitterTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(LitterPayTest, ATapClearsThePieceAndPaysOneCoin) {
    Open(GetParam().prestige);
    GuideManager::isDoGuide = GetParam().guide;
    // Creating the piece directly goes round the unlock prestige, so the rows with a prestige
    // below 100 get one too.
    Garbage* piece = litter->CreateGarbage({0.5f, 0, 0});
    world.StepSeconds(2);  // at rest
    TapPiece(*piece);
    EXPECT_EQ(LitterCoins(), std::vector<int64_t>{GetParam().pay});
    EXPECT_EQ(NotifyCount("Junk"), 1);
    EXPECT_EQ(world.audio->Count("ui_click"), 1);
    EXPECT_EQ(Listed(), 0u);
    EXPECT_EQ(RunState::Instance().litter.clearedByTap, 1);
    EXPECT_EQ(RunState::Instance().litter.acorns, GetParam().pay);
    world.Step();
    EXPECT_TRUE(piece == nullptr || engine::GameObject::Find("Garbage") == nullptr);
}

// The first four rows fit 100 plus 10 for each full 20 of prestige: 19 still gives 100, 20 gives
// 110, and 1000 gives 100 + 50 * 10 = 600. At 60000 that sum would be 30100, but 30000 is
// expected. With the tutorial on, 1000 pays 150 instead of 600.
INSTANTIATE_TEST_SUITE_P(Prestige, LitterPayTest,
                         ::testing::Values(PayCase{0, false, 100}, PayCase{19, false, 100},
                                           PayCase{20, false, 110}, PayCase{1000, false, 600},
                                           PayCase{60000, false, 30000}, PayCase{1000, true, 150}));

TEST_F(LitterTest, TappedAndSweptInOneMomentIsPaidOnce) {
    Open(0);
    Garbage* tapped = litter->CreateGarbage({-1, 0, 0});
    Garbage* swept = litter->CreateGarbage({1, 0, 0});
    world.StepSeconds(2);

    // Within one frame (the piece is destroyed at its end): the tap's release first, then the
    // cleaner, which finds nothing to clear ...
    tapped->OnPointerUp();
    EXPECT_FALSE(litter->RecycleGarbage(tapped));
    // ... and the cleaner first, then the release, which pays nothing.
    EXPECT_TRUE(litter->RecycleGarbage(swept));
    // The pointer is still usable after the sweep because no step has run since, and the piece
    // lives until the frame ends.
    swept->OnPointerUp();
    world.Step();

    EXPECT_EQ(LitterCoins().size(), 1u);
    EXPECT_EQ(NotifyCount("Junk"), 1) << "the cleaner's sweep is not counted as Junk";
    EXPECT_EQ(RunState::Instance().litter.clearedByTap, 1);
    EXPECT_EQ(RunState::Instance().litter.clearedByStaff, 1);
    EXPECT_EQ(world.audio->Count("ui_click"), 1);
}

TEST_F(LitterTest, NearestPieceWithTheEarliestWinningATie) {
    Open(0);
    engine::GameObject* cleaner = engine::GameObject::Create("cleaner");
    cleaner->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(litter->FindNearbyGarbage(cleaner->transform()), nullptr);
    Garbage* far = litter->CreateGarbage({3, 0, 0});
    Garbage* left = litter->CreateGarbage({-1, 0, 0});
    Garbage* right = litter->CreateGarbage({1, 0, 0});
    world.StepSeconds(2);  // at rest; then placed exactly
    // Setting the positions by hand makes left and right exactly equally far from the cleaner, so
    // only their order of creation can decide. The shared depth keeps it out of the comparison.
    far->transform().SetPosition({3, 0, -5});
    left->transform().SetPosition({-1, 0, -5});
    right->transform().SetPosition({1, 0, -5});
    EXPECT_EQ(litter->FindNearbyGarbage(cleaner->transform()), left);
    litter->RecycleGarbage(left);
    EXPECT_EQ(litter->FindNearbyGarbage(cleaner->transform()), right);
}

TEST_F(LitterTest, ClearingPlaysTheEffectWhereThePieceLay) {
    Open(0);
    Garbage* piece = litter->CreateGarbage({1, 0, 0});
    world.StepSeconds(2);
    // Copied before the clearing, since the piece itself is on its way out afterwards.
    const engine::Vec3 at = piece->transform().position();
    litter->RecycleGarbage(piece);
    auto effects = litter->gameObject().GetComponentsInChildren<SkeletalEffect>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->transform().position().xy(), at.xy());
    world.StepSeconds(1.5);
    EXPECT_TRUE(engine::GameObject::Find("GarbageClean") == nullptr) << "it removes itself";
}

// Pieces of the tutorial are not listed: while it runs a tap clears one and pays 150; outside
// it such a piece is not cleared and pays nothing, however often it is tapped.
TEST_F(LitterTest, UnlistedPieceIsClearedOnlyWhileTheTutorialRuns) {
    Open(0);
    // The round without the tutorial goes first and throws no coin, so the second can expect a
    // list of exactly one.
    for (const bool guide : {false, true}) {
        SCOPED_TRACE(guide ? "tutorial" : "no tutorial");
        engine::GameObject* object = engine::Instantiate("Prefabs/Garbage");
        object->transform().SetPosition({0, -2, -5});
        Garbage* piece = object->GetComponent<Garbage>();
        piece->InitGrabage(litter);
        GuideManager::isDoGuide = guide;
        world.StepSeconds(2);
        // Turns false once the piece is destroyed, which tells whether a tap cleared it and guards
        // the second tap and the cleanup against a dead object.
        const engine::Ref<Garbage> kept(piece);
        TapPiece(*piece);
        if (kept)
            TapPiece(*piece);
        EXPECT_EQ(LitterCoins(), guide ? std::vector<int64_t>{150} : std::vector<int64_t>{});
        EXPECT_EQ(!kept, guide) << "cleared only in the tutorial";
        if (kept)
            engine::Destroy(object);
        world.Step();
    }
}

}  // namespace
