/*
 * Checks the HUD's silver and prestige counters: their text at start, when they begin to count and
 * from which amount. Changing the wallet in BeanManager does not touch the text; OnUIResModify
 * with a matching kind starts the count, which then runs over the following frames. Tests
 * therefore change the store, raise the event and step the world, in that order.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/floor/FloorWorld.h"
#include "game/framework/HandleManager.h"
#include "game/framework/NumberText.h"
#include "game/save/BeanManager.h"
#include "game/ui/UIControl.h"

using floortest::FloorWorld;

namespace {

class UIControlCounters : public ::testing::Test {
  protected:
    // The step starts the HUD, which fills both texts before a test reads them.
    void SetUp() override {
        hud = world.MakeHud();
        world.Step();
    }
    const std::string& Money() const { return hud->t_money->text; }
    const std::string& Prestige() const { return hud->t_prestige->text; }

    FloorWorld world;
    UIControl* hud = nullptr;
};

TEST_F(UIControlCounters, ShowTheWalletWhenTheHudStarts) {
    EXPECT_EQ(Money(), std::to_string(BeanManager::Instance().GetPlayerSilver()));
    EXPECT_EQ(Prestige(), "0");
}

TEST_F(UIControlCounters, CountUpToTheWalletOnlyWhenAsked) {
    const int64_t start = BeanManager::Instance().GetPlayerSilver();
    BeanManager::Instance().AddPlayerSilver(1000);
    world.StepSeconds(0.5);
    EXPECT_EQ(Money(), std::to_string(start)) << "the wallet growing alone does not redraw";
    HandleManager::OnUIResModify(FlyResType::silver);
    // Early enough to catch the number on its way, strictly between the old and the new amount.
    world.StepFrames(3);
    const int64_t midway = std::stoll(Money());
    EXPECT_GT(midway, start);
    EXPECT_LT(midway, start + 1000);
    world.StepSeconds(0.3);
    EXPECT_EQ(Money(), std::to_string(start + 1000));
}

TEST_F(UIControlCounters, LargeWalletsAreShownWhole) {
    // Both amounts are above 2,147,483,647, so a counter kept in 32 bits would show something
    // else.
    BeanManager::Instance().AddPlayerSilver(5'000'000'000LL);
    BeanManager::Instance().AddPlayerPrestige(3'000'000'000LL);
    const int64_t silver = BeanManager::Instance().GetPlayerSilver();
    HandleManager::OnUIResModify(FlyResType::none);  // both counters
    world.StepSeconds(0.4);
    EXPECT_EQ(Money(), MyTools::ShortNumber(silver));
    // 亿 is 10^8, and 3,000,000,000 is 30 of them.
    EXPECT_EQ(Prestige(), "30亿");
    HandleManager::OnUIResModify(FlyResType::silver);
    world.StepSeconds(0.4);
    EXPECT_EQ(Money(), MyTools::ShortNumber(silver))
        << "counting to the shown value changes nothing";
}

TEST_F(UIControlCounters, OtherKindsLeaveTheCountersAlone) {
    BeanManager::Instance().AddPlayerSilver(10);
    BeanManager::Instance().AddPlayerPrestige(4);
    const std::string before = Money();
    // A kind that neither counter shows: both texts keep their old value although both amounts
    // have grown.
    HandleManager::OnUIResModify(FlyResType::gold);
    world.StepSeconds(0.4);
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(Prestige(), "0");
    HandleManager::OnUIResModify(FlyResType::prestige);
    world.StepSeconds(0.4);
    // The 10 silver added earlier stay undrawn, since a prestige event moves just the prestige
    // counter.
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(Prestige(), "4");
}

TEST_F(UIControlCounters, CountStartsFromTheExactAmountBehindAShortText) {
    // Adds the difference, so the wallet is 123,456 whatever a new save starts with.
    BeanManager::Instance().AddPlayerSilver(123'456 - BeanManager::Instance().GetPlayerSilver());
    HandleManager::OnUIResModify(FlyResType::silver);
    world.StepSeconds(0.4);
    // 万 is 10^4: 123,456 is 12.3456 of them, shown with one decimal.
    ASSERT_EQ(Money(), "12.3万");
    // A count read back from "12.3万" would start near 12 or 0 and dip far below the wallet.
    BeanManager::Instance().AddPlayerSilver(900'000);
    HandleManager::OnUIResModify(FlyResType::silver);
    world.StepFrames(1);
    // Counting up from 123,456 stays above 10,000, so the unit must be there from the first frame.
    EXPECT_NE(Money().find("万"), std::string::npos) << Money();
    world.StepSeconds(0.4);
    // 123,456 + 900,000 = 1,023,456, or 102.3456万, shown without decimals at this size.
    EXPECT_EQ(Money(), "102万");
}

}  // namespace
