/*
 * Checks what a facility shows, blocks and pays as the saved status of its group changes. The
 * fixture builds a world with a camera and a coin thrower, and MakeAdorn adds one facility under
 * test. Tests write ownership through the BeanManager singleton, step the fixed-rate world, then
 * read the renderer, the obstacle child, the upgrade puff or the thrower's coin list. The order is
 * part of each case: a status written before MakeAdorn counts as already owned at loading, one
 * written after it as a purchase.
 */
#include <gtest/gtest.h>

#include "FloorWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "game/audio/SfxManager.h"
#include "game/economy/CoinThrower.h"
#include "game/economy/DropCoin.h"
#include "game/floor/AdornControlBase.h"
#include "game/save/BeanManager.h"

using floortest::FloorWorld;

namespace {

constexpr int kVending = 800;  // Output 1, 20, 340, 5600
constexpr int kBench = 500;    // no output

class AdornControlBaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.MakeCamera();
        thrower = engine::GameObject::Create("CoinThrower")->AddComponent<CoinThrower>();
    }

    // The scene's effects controller with its upgrade puff.
    void MakeEffects() {
        auto* object = engine::GameObject::Create("SfxManager");
        auto* child = engine::GameObject::Create("skel_upgradeAdorn", object);
        // The child stays inactive while the component is added and given its path, so it is
        // activated only once the path is known.
        child->SetActive(false);
        auto* puff = child->AddComponent<engine::SkeletonAnimation>();
        puff->skeletonPath = "Skeletons/Effects/upgrade";
        child->SetActive(true);
        object->AddComponent<SfxManager>()->skel_upgradeAdorn = puff;
        upgrade = puff;
        world.Step();
    }
    // Whether the puff showed after the last change, at `at`; waits until it is gone again.
    bool Puffed(engine::Vec3 at) {
        // The extra 0.05 s puts the look just past the delay, while the puff is still active.
        world.StepSeconds(SfxManager::kUpgradeDelay + 0.05);
        const bool shown = upgrade->gameObject().activeSelf();
        if (shown) {
            EXPECT_EQ(upgrade->transform().position(), at);
        }
        // A puff left over from this change would otherwise be taken for a new one by the next
        // call.
        world.StepSeconds(2);
        return shown;
    }

    // No frame runs in here, so the component meets its first frame with the group, renderer and
    // folder already set. Callers step the world before they read what it shows. `obstacle`
    // follows the facility made last.
    AdornControlBase* MakeAdorn(int group, const std::string& folder, engine::Vec3 at) {
        engine::GameObject* object = engine::GameObject::Create("adorn_" + std::to_string(group));
        object->transform().SetPosition(at);
        engine::GameObject* look = engine::GameObject::Create("sprite", object);
        auto* renderer = look->AddComponent<engine::SpriteRenderer>();
        auto* adorn = object->AddComponent<AdornControlBase>();
        adorn->adornGroupID = group;
        // Renderers and folder names are given as matching lists, one entry each. The picture path
        // joins the folder and the level: "shouhuoji" at level 1 gives
        // "Textures/Scene/shouhuoji/1".
        adorn->spriteRenderers = {renderer};
        adorn->spriteNames = {folder};
        obstacle = FloorWorld::AddObstacle(*object, {1.5f, 0.8f});
        return adorn;
    }
    engine::SpriteRenderer* Renderer(AdornControlBase* adorn) {
        return adorn->spriteRenderers.front().get();
    }

    FloorWorld world;
    CoinThrower* thrower = nullptr;
    engine::BoxCollider2D* obstacle = nullptr;
    engine::SkeletonAnimation* upgrade = nullptr;
};

TEST_F(AdornControlBaseTest, HiddenAndNoObstacleUntilOwned) {
    AdornControlBase* adorn = MakeAdorn(kVending, "shouhuoji", {4.75f, -0.4f, 0});
    world.Step();
    EXPECT_FALSE(adorn->GetUnlockStatus());
    EXPECT_FALSE(Renderer(adorn)->enabled());
    EXPECT_FALSE(obstacle->gameObject().activeSelf());

    // No step follows this write, so the checks below pass only if the facility reacts within the
    // call. They also show that buying level 1 selects it.
    BeanManager::Instance().SetAdornStatus(kVending, 1);
    EXPECT_TRUE(adorn->GetUnlockStatus()) << "read as locked a frame ago";
    EXPECT_TRUE(Renderer(adorn)->enabled());
    EXPECT_EQ(Renderer(adorn)->sprite, "Textures/Scene/shouhuoji/1");
    EXPECT_TRUE(obstacle->gameObject().activeSelf());
    BeanManager::Instance().SetSelectAdorn(kVending, 0);
    EXPECT_EQ(Renderer(adorn)->sprite, "Textures/Scene/shouhuoji/0");
    EXPECT_EQ(adorn->GetGroupID(), "800");
}

TEST_F(AdornControlBaseTest, UpgradeEffectFromTheSecondStatusUpdateOn) {
    MakeEffects();
    const engine::Vec3 at{4.75f, -0.4f, 0};
    // Written before the facility exists, so its first update reflects a loaded save and the puff
    // must stay away. The purchase of level 1 and the later choice of level 0 are both real
    // changes and each must show it.
    BeanManager::Instance().SetAdornStatus(kVending, 0);  // owned before the scene loads
    MakeAdorn(kVending, "shouhuoji", at);
    EXPECT_FALSE(Puffed(at)) << "the first update after loading shows no effect";
    BeanManager::Instance().SetAdornStatus(kVending, 1);
    EXPECT_TRUE(Puffed(at));
    BeanManager::Instance().SetSelectAdorn(kVending, 0);
    EXPECT_TRUE(Puffed(at));
    BeanManager::Instance().SetAdornStatus(kBench, 0);
    EXPECT_FALSE(Puffed(at)) << "another group's purchase is not ours";
}

// Income: one coin every 30 s worth the Output of every bought level.
struct IncomeCase {
    int group;
    std::vector<int> bought;
    double seconds;
    int coins;
    int64_t worth;
};

class AdornIncome : public AdornControlBaseTest,
                    public ::testing::WithParamInterface<IncomeCase> {};

TEST_P(AdornIncome, PaysEveryThirtySeconds) {
    const IncomeCase& c = GetParam();
    // Levels are bought before the facility is made, so the whole of `seconds` counts as owned
    // time.
    for (int level : c.bought)
        BeanManager::Instance().SetAdornStatus(c.group, level);
    AdornControlBase* adorn = MakeAdorn(c.group, "shouhuoji", {4.75f, -0.4f, 0});
    adorn->DropCoinToRight = false;
    world.StepSeconds(c.seconds);
    // Coins nobody taps stay in the list, so its size is the number of payouts so far.
    ASSERT_EQ(static_cast<int>(thrower->coins.size()), c.coins);
    for (const auto& coin : thrower->coins) {
        EXPECT_EQ(coin->Price, c.worth);
        EXPECT_EQ(coin->group, std::to_string(c.group));
        EXPECT_LT(coin->transform().position().x, 4.75f) << "thrown to the left";
    }
}

// 29.9 s and 30.1 s lie on either side of the first payout, and 60.1 s shows that the timer starts
// again. The cases without a level or without output run for 61 s, long enough for two payouts had
// they been due.
INSTANTIATE_TEST_SUITE_P(Cases, AdornIncome,
                         ::testing::Values(IncomeCase{kVending, {0}, 29.9, 0, 1},
                                           IncomeCase{kVending, {0}, 30.1, 1, 1},
                                           IncomeCase{kVending, {0}, 60.1, 2, 1},
                                           IncomeCase{kVending, {0, 2}, 30.1, 1, 291},
                                           IncomeCase{kVending, {}, 61, 0, 0},
                                           IncomeCase{kBench, {0, 1}, 61, 0, 0}));

TEST_F(AdornControlBaseTest, FirstLevelWithoutOutputNeverPays) {
    // The desk's first level pays nothing, so buying any later level does not make it pay.
    BeanManager::Instance().SetAdornStatus(100, 0);
    BeanManager::Instance().SetAdornStatus(100, 3);
    MakeAdorn(100, "wenzhentai", {-2.3f, 2, 0});
    // One full period of 30 s and a second to spare.
    world.StepSeconds(31);
    EXPECT_TRUE(thrower->coins.empty());
}

TEST_F(AdornControlBaseTest, IncomeGathersOnlyWhileOwned) {
    AdornControlBase* adorn = MakeAdorn(kVending, "shouhuoji", {4.75f, -0.4f, 0});
    // These 20 s must not count. If they did, the coin would fall 10 s after the purchase, and the
    // 29 s wait below would already find it.
    world.StepSeconds(20);
    EXPECT_EQ(adorn->outPutTime, 0);
    BeanManager::Instance().SetAdornStatus(kVending, 0);
    world.StepSeconds(29);
    EXPECT_TRUE(thrower->coins.empty());
    // 29 + 1.1 gives 30.1 s of ownership, just enough for one coin. The timer then holds only the
    // time since that payout, about 0.1 s, hence the bound of 1.
    world.StepSeconds(1.1);
    EXPECT_EQ(thrower->coins.size(), 1u);
    EXPECT_LT(adorn->outPutTime, 1);
}

TEST_F(AdornControlBaseTest, MissingGroupIsReportedAndTheFacilityStaysOff) {
    AdornControlBase* adorn = MakeAdorn(9900, "shouhuoji", {0, 0, 0});
    world.Step();
    EXPECT_FALSE(adorn->enabled());
    // An assertion rather than an expectation, because back() on an empty list is undefined. The
    // message has to name the object, "adorn_9900", so that the faulty facility can be found in
    // the scene.
    ASSERT_FALSE(world.errors.empty());
    EXPECT_NE(world.errors.back().find("adorn_9900"), std::string::npos) << world.errors.back();
}

}  // namespace
