/*
 * Plays coin and prestige drops in a simulated floor world and checks what collecting them does to
 * the balance, the HUD, the notifications and the sounds. The fixture builds the scene and records
 * the starting silver; a test then throws drops, steps the clock, and either taps the screen or
 * calls the thrower directly. The balance changes at the moment of collecting, while icons, sounds
 * and HUD refreshes need further steps, so the order of stepping and checking matters.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinThrower.h"
#include "game/economy/DropCoin.h"
#include "game/economy/DropPrestige.h"
#include "game/economy/IconFlyControl.h"
#include "game/floor/FloorWorld.h"
#include "game/floor/GameManager.h"
#include "game/framework/HandleManager.h"
#include "game/save/BeanManager.h"

using floortest::FloorWorld;

namespace {

using floortest::NotifyCount;

// Gathers the live components of type T under the two roots, canvas first. A missing root adds
// nothing, and objects already marked destroyed are left out, so an empty result means that
// nothing of that type is still alive there.
template <class T>
std::vector<T*> All() {
    std::vector<T*> out;
    for (engine::GameObject* root :
         {engine::GameObject::Find("UICanvas"), engine::GameObject::Find("CoinThrower")}) {
        if (root == nullptr)
            continue;
        for (T* t : root->GetComponentsInChildren<T>())
            if (!t->gameObject().IsDestroyed())
                out.push_back(t);
    }
    return out;
}

class CoinThrowerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera = world.MakeCamera();
        hud = world.MakeHud();
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        thrower = engine::GameObject::Create("CoinThrower")->AddComponent<CoinThrower>();
        // The scene runs for a moment before the balance is read, so the tests compare against the
        // settled value and not a fixed number.
        world.StepSeconds(0.4);
        silverAtStart = BeanManager::Instance().GetPlayerSilver();
        // Counts only silver refreshes; other resource types raise the same event and are ignored.
        HandleManager::UIResModifyHandle().Add([this](FlyResType type) {
            if (type == FlyResType::silver)
                ++silverRefreshes;
        });
    }

    // Throws count coins of one group from one point and returns them in throw order. The side
    // alternates: with five coins, indexes 0, 2 and 4 go right, 1 and 3 left.
    std::vector<DropCoin*> Throw(int count, int64_t price, const std::string& group,
                                 engine::Vec3 at) {
        std::vector<DropCoin*> thrown;
        for (int i = 0; i < count; ++i)
            thrown.push_back(thrower->ThrowCoin(price, group, at, i % 2 == 0));
        return thrown;
    }
    // The middle of a drop's press box on the screen.
    engine::Vec2 ScreenOf(const DropItem& drop) {
        // The box middle lies 0.35 units above the drop's position. The position is read at the
        // call, so a moving drop must be tapped before the next step.
        return FloorWorld::ScreenOf(*camera,
                                    drop.transform().position() + engine::Vec3{0, 0.35f, 0});
    }
    // Picks the floating income texts out of the canvas by object name, since the HUD has Text
    // components too.
    std::vector<engine::Text*> IncomeTexts() {
        std::vector<engine::Text*> texts;
        for (engine::Text* t : All<engine::Text>()) {
            if (t->gameObject().name() == "IncomeText")
                texts.push_back(t);
        }
        return texts;
    }

    FloorWorld world;
    engine::Camera* camera = nullptr;
    UIControl* hud = nullptr;
    CoinThrower* thrower = nullptr;
    int64_t silverAtStart = 0;
    int silverRefreshes = 0;
};

TEST_F(CoinThrowerTest, TapOnOneCoinCollectsItsWholeGroupOnce) {
    const std::vector<DropCoin*> five = Throw(5, 30, "100", {0, 0, 0});
    world.StepSeconds(2);  // at rest
    world.Tap(ScreenOf(*five[2]));

    // 5 coins of 30 make 150, paid on the tap itself, before any icon has landed. The notification
    // and the income text come once for the group, not once per coin.
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), silverAtStart + 150);
    EXPECT_EQ(NotifyCount("ShouQian"), 1);
    EXPECT_TRUE(thrower->coins.empty());
    const auto texts = IncomeTexts();
    // Fatal on purpose, because the next line indexes the first element.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "+150");
    EXPECT_EQ(All<IconFlyControl>().size(), 5u) << "one flying icon per coin";
    EXPECT_EQ(world.audio->Count("ui_click"), 1);

    // One second is enough for the five icons to land, each bringing one sound and one silver
    // refresh, and for the text to finish.
    world.StepSeconds(1);
    EXPECT_EQ(world.audio->Count("ui_gold_add"), 5) << "each icon sounds on arrival";
    EXPECT_EQ(silverRefreshes, 5);
    EXPECT_TRUE(All<IconFlyControl>().empty());
    EXPECT_TRUE(All<DropCoin>().empty());
    EXPECT_TRUE(IncomeTexts().empty()) << "the text is gone after its rise";
    EXPECT_EQ(hud->t_money->text, std::to_string(silverAtStart + 150));
}

TEST_F(CoinThrowerTest, GroupsLyingSideBySideAreCollectedSeparately) {
    const auto desk = Throw(2, 30, "100", {-1, 0, 0});
    const auto stand = Throw(1, 7, "baokan", {1, 0, 0});
    world.StepSeconds(2);
    world.Tap(ScreenOf(*stand[0]));
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), silverAtStart + 7);
    ASSERT_EQ(thrower->coins.size(), 2u);
    // Collecting directly pays the two desk coins, 2 x 30 = 60, on top of the 7 from the stand,
    // which gives 67.
    thrower->RecycleCoin(desk[0]);
    thrower->RecycleCoin(desk[1]);  // already collected with its group: nothing more
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), silverAtStart + 67);
    EXPECT_EQ(NotifyCount("ShouQian"), 2);
}

// The group "daibiao" pays 3 x 10 = 30 like the others but sends no "ShouQian" notification.
TEST_F(CoinThrowerTest, RepresentativeCoinsPayWithoutTakings) {
    const auto coins = Throw(3, 10, "daibiao", {0, 0, 0});
    thrower->RecycleCoin(coins[0]);
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), silverAtStart + 30);
    EXPECT_EQ(NotifyCount("ShouQian"), 0);
}

TEST_F(CoinThrowerTest, StolenGroupVanishesWithoutPayTextOrSound) {
    const auto coins = Throw(3, 10, "100", {0, 0, 0});
    // The second argument marks the collection as a theft. The whole group still goes, whichever
    // member is passed.
    thrower->RecycleCoin(coins[1], true);
    // The wait gives icons and sounds time to appear, so their absence below means something.
    world.StepSeconds(1);
    EXPECT_TRUE(thrower->coins.empty());
    EXPECT_TRUE(All<DropCoin>().empty());
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), silverAtStart);
    EXPECT_EQ(NotifyCount("ShouQian"), 0);
    EXPECT_TRUE(IncomeTexts().empty());
    EXPECT_EQ(world.audio->Count("ui_gold_add"), 0);
}

TEST_F(CoinThrowerTest, PressOnTheHudDoesNotReachACoin) {
    // A coin lying right under the acorn counter's icon.
    const engine::Vec2 icon = hud->i_money->rectTransform()->screenBounds().Center();
    const engine::Vec3 under = camera->ScreenToWorldPoint({icon.x, icon.y, 0});
    // Placed 0.35 lower so that the middle of its press box, not its position, falls under the
    // icon.
    DropCoin* coin = Throw(1, 30, "100", {under.x, under.y - 0.35f, 0})[0];
    world.StepSeconds(2);
    // The hop carries a coin sideways, so it is put back under the icon once it has come to rest.
    coin->transform().SetPosition({under.x, under.y - 0.35f, 0});
    world.Tap(icon);
    EXPECT_EQ(thrower->coins.size(), 1u);
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), silverAtStart);

    // Pressed on the coin but released over the HUD: ignored as well.
    DropCoin* other = Throw(1, 30, "200", {0, -3, 0})[0];
    world.StepSeconds(2);
    world.MouseDown(ScreenOf(*other));
    world.MouseUp(icon);
    // Both coins are still listed: the one under the icon and the one pressed here.
    EXPECT_EQ(thrower->coins.size(), 2u);
}

TEST_F(CoinThrowerTest, CoinTappedInTheAirIsCollectedAtOnce) {
    DropCoin* coin = Throw(1, 30, "100", {0, 0, 0})[0];
    world.StepFrames(6);
    // Guards the premise: if the coin had landed within 6 frames, the tap would prove nothing
    // about flight.
    ASSERT_TRUE(coin->IsJumping());
    world.Tap(ScreenOf(*coin));
    EXPECT_TRUE(thrower->coins.empty());
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), silverAtStart + 30);
}

// Two coins leave the same point at height 1, one to each side, in separate groups.
TEST_F(CoinThrowerTest, DropsHopAndBounceToRestNearTheSpawnHeight) {
    DropCoin* right = thrower->ThrowCoin(1, "a", {0, 1, 0}, true);
    DropCoin* left = thrower->ThrowCoin(1, "b", {0, 1, 0}, false);
    world.Step();
    EXPECT_EQ(right->spriteRenderer->sortingOrder, DropItem::kFlyingOrder);
    float highest = 1;
    // Samples the height on each of 40 frames, since the peak falls somewhere between spawn and
    // rest. It must exceed the spawn height by more than 0.7.
    for (int i = 0; i < 40; ++i) {
        world.Step();
        highest = std::max(highest, right->transform().position().y);
    }
    EXPECT_GT(highest, 1.7f) << "it hops up first";
    world.StepSeconds(2);
    EXPECT_FALSE(right->IsJumping());
    EXPECT_EQ(right->spriteRenderer->sortingOrder, right->restingOrder());
    EXPECT_LT(right->restingOrder(), DropItem::kFlyingOrder);
    const engine::Vec3 rest = right->transform().position();
    EXPECT_NEAR(rest.y, 1, 0.35f);
    EXPECT_GT(rest.x, 0.2f);
    EXPECT_LT(left->transform().position().x, -0.2f);
    world.StepSeconds(1);
    EXPECT_EQ(right->transform().position(), rest) << "at rest it stays";
}

TEST_F(CoinThrowerTest, PrestigeIsCollectedByItsOwnTapOnly) {
    DropPrestige* drop = thrower->ThrowPrestige(5, {0, 0, 0});
    Throw(1, 30, "100", {3, 0, 0});
    EXPECT_EQ(thrower->coins.size(), 1u) << "prestige drops are not listed";
    world.StepSeconds(2);
    engine::GameObject* origin = engine::GameObject::Create("origin");
    EXPECT_NE(thrower->FindNearbyCoin(origin->transform()), nullptr);
    // The prestige drop lies at the origin and the coin was thrown 3 units away, yet the coin is
    // found. The casts bring two unrelated pointer types to their shared base for comparison.
    EXPECT_NE(static_cast<DropItem*>(thrower->FindNearbyCoin(origin->transform())),
              static_cast<DropItem*>(drop));
    const int64_t prestige = BeanManager::Instance().GetPlayerPrestige();
    world.Tap(ScreenOf(*drop));
    EXPECT_EQ(BeanManager::Instance().GetPlayerPrestige(), prestige + 5);
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), silverAtStart);
    ASSERT_EQ(IncomeTexts().size(), 1u);
    EXPECT_EQ(IncomeTexts()[0]->text, "+5");
    world.StepSeconds(1);
    EXPECT_EQ(hud->t_prestige->text, std::to_string(prestige + 5));
}

// FindNearbyCoin: the strictly nearest listed coin, the earliest of equals, none from 9999.
struct NearCase {
    const char* name;
    std::vector<engine::Vec2> coins;
    int expected;  // index into coins, -1 none
};

// Adds a parameter to the coin fixture, so each case starts from a fresh scene with no coins.
class CoinThrowerNearest : public CoinThrowerTest,
                           public ::testing::WithParamInterface<NearCase> {};

TEST_P(CoinThrowerNearest, FindsTheNearestCoin) {
    const NearCase& c = GetParam();
    std::vector<DropCoin*> thrown;
    for (engine::Vec2 at : c.coins) {
        DropCoin* coin = thrower->ThrowCoin(1, "g", {at.x, at.y, 0});
        world.Step();
        coin->StopAllCoroutines();  // pinned where it was put
        coin->transform().SetPosition({at.x, at.y, 0});
        thrown.push_back(coin);
    }
    engine::GameObject* origin = engine::GameObject::Create("origin");
    DropCoin* found = thrower->FindNearbyCoin(origin->transform());
    // A negative index stands for nullptr; otherwise the result must be the very coin thrown at
    // that index.
    EXPECT_EQ(found, c.expected < 0 ? nullptr : thrown[static_cast<size_t>(c.expected)]) << c.name;
}

// Distances per case: 3, 2, 4 picks index 1; 2, 2, 2 picks index 0, as an equal distance does not
// replace the earlier find; 5, 1, 1 picks index 1. A coin at exactly 9999 is not nearer than the
// limit, so none is found.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoinThrowerNearest,
    ::testing::Values(NearCase{"none on the floor", {}, -1},
                      NearCase{"strictly nearer wins", {{3, 0}, {0, 2}, {-4, 0}}, 1},
                      NearCase{"tie goes to the earliest", {{2, 0}, {0, 2}, {-2, 0}}, 0},
                      NearCase{"tie after a farther one", {{5, 0}, {0, -1}, {1, 0}}, 1},
                      NearCase{"too far is never chosen", {{9999, 0}}, -1}));

TEST_F(CoinThrowerTest, DuringTheTutorialTheLatestCoinIsTheTargetAndItsTapAdvances) {
    // The guide must exist and be active before the throws, because the target is checked straight
    // after them.
    auto* guide = engine::GameObject::Create("GuideManager")->AddComponent<GuideManager>();
    GuideManager::guideIndex = 20;
    GuideManager::isDoGuide = true;
    DropCoin* first = Throw(1, 150, "garbage", {-2, 0, 0})[0];
    DropCoin* second = Throw(1, 30, "100", {2, 0, 0})[0];
    EXPECT_EQ(guide->xiangzi_0.get(), &second->gameObject());
    world.StepSeconds(2);
    // Taps the first coin although the second is the target: the step still moves from 20 to 21.
    world.Tap(ScreenOf(*first));
    EXPECT_EQ(GuideManager::guideIndex, 21);
    DropPrestige* prestige = thrower->ThrowPrestige(1, {0, -2, 0});
    EXPECT_EQ(guide->xiangzi_0.get(), &second->gameObject()) << "prestige is never the target";
    world.StepSeconds(2);
    world.Tap(ScreenOf(*prestige));
    EXPECT_EQ(GuideManager::guideIndex, 21) << "only coins advance the tutorial";
}

TEST_F(CoinThrowerTest, RandomCoinIsOneOfTheListed) {
    EXPECT_EQ(thrower->FindRandomCoin(), nullptr);
    const auto coins = Throw(4, 1, "g", {0, 0, 0});
    // The pick is random, so it is drawn 20 times; the check holds for any choice and says nothing
    // about how evenly coins are picked.
    for (int i = 0; i < 20; ++i) {
        DropCoin* pick = thrower->FindRandomCoin();
        EXPECT_NE(std::find(coins.begin(), coins.end(), pick), coins.end());
    }
}

}  // namespace
