/*
 * Drives the facility window the way a player would: each case fills the wallet, opens the window
 * on a row of the Adorn table, and then checks its visible parts or taps a button and checks what
 * changed in the save, the camera and the open windows. All but the last test run in a fixture
 * whose WindowWorld supplies small tables with known prices, and two parameterized suites derive
 * from it for refusals and for the advert offer. Levels meant to be owned are set before opening,
 * because OpenOn fetches the facility's saved bean at that moment. The last test uses the shipped
 * tables instead and checks only that texts fit.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/config/DataManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/ui/SheShiWindowControl.h"
#include "game/ui/TextFit.h"
#include "game/ui/UiParts.h"
#include "game/ui/WindowWorld.h"

using windowtest::WindowWorld;

namespace {

// Shared set-up and shortcuts for p_sheshi. The helpers are static because they reach the managers
// and the window through global state, which the world member has to have set up first.
class SheShiWindowControlTest : public ::testing::Test {
  protected:
    // The wallet set to exactly these amounts.
    static void Wallet(int64_t silver, int64_t prestige) {
        BeanManager& beans = BeanManager::Instance();
        // Adds the difference, so earlier amounts cancel out: with 5000 held and 1699 wanted it
        // adds -3301. Tests that also set owned levels call Wallet afterwards, so nothing done
        // before can shift the amounts.
        beans.AddPlayerSilver(silver - beans.GetPlayerSilver());
        beans.AddPlayerPrestige(prestige - beans.GetPlayerPrestige());
    }
    static void OpenOn(int group, int level) {
        // A missing row fails here, before the pointer is used. ASSERT leaves only this helper, so
        // the calling test carries on with the window as it was.
        const Adorn* adorn = DataManager::Instance().GetAdorn(group, level);
        ASSERT_NE(adorn, nullptr);
        window().ShowWindow(*adorn, BeanManager::Instance().GetAdornBean(group));
    }
    static SheShiWindowControl& window() {
        return WindowWorld::Window<SheShiWindowControl>("p_sheshi");
    }
    static bool Shown(const std::string& path) {
        return WindowWorld::Shown("p_sheshi", "i_back/" + path);
    }
    static std::string Text(const std::string& path) {
        return WindowWorld::TextOf("p_sheshi", "i_back/" + path);
    }

    // GoogleTest builds a new fixture for each test, so every case starts from a new engine, new
    // tables and an in-memory save.
    WindowWorld world;
};

// The expected limits grow in proportion to the argument and lose their fraction: 100000 / 2200 *
// 10 is 454.54, which gives 454, while 2200 must land exactly on 100000. Reordering the arithmetic
// or changing its precision could shift a result by one, and the advert cases below depend on the
// 454.
TEST_F(SheShiWindowControlTest, AdvertLimitIsComputedInSinglePrecision) {
    EXPECT_EQ(SheShiWindowControl::AdvertShortfallLimit(10), 454);
    EXPECT_EQ(SheShiWindowControl::AdvertShortfallLimit(0), 0);
    EXPECT_EQ(SheShiWindowControl::AdvertShortfallLimit(2200), 100000);
}

// One refused purchase: silver and prestige fill the wallet, tip is the single message expected,
// and name becomes the suffix of the generated test.
struct Refusal {
    const char* name;
    int64_t silver;
    int64_t prestige;
    const char* tip;
};

class SheShiRefusalTest : public SheShiWindowControlTest,
                          public ::testing::WithParamInterface<Refusal> {};

TEST_P(SheShiRefusalTest, ChangesNothing) {
    // Level 1 of the desk asks 1700 acorns and 130 prestige.
    BeanManager::Instance().SetAdornStatus(100, 0);
    Wallet(GetParam().silver, GetParam().prestige);
    OpenOn(100, 1);
    world.StepFrames(2);
    // Copied by value, so the comparison after the tap is against the old state and not against
    // the live bean.
    const std::vector<int> lockBefore = BeanManager::Instance().GetAdornBean(100).lockStatus;
    const size_t movesBefore = world.cameraMoves.size();

    world.Tap(WindowWorld::Part("p_sheshi", "i_back/bt_buy"));

    EXPECT_EQ(world.Tips(), std::vector<std::string>{GetParam().tip});
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), GetParam().silver);
    EXPECT_EQ(BeanManager::Instance().GetPlayerPrestige(), GetParam().prestige);
    EXPECT_EQ(BeanManager::Instance().GetAdornBean(100).lockStatus, lockBefore);
    // Level 0 was set up as the one in use, so a refused level 1 must leave the selection there.
    EXPECT_EQ(BeanManager::Instance().GetAdornBean(100).selectId, 0);
    EXPECT_EQ(world.cameraMoves.size(), movesBefore);
    EXPECT_TRUE(WindowWorld::Open("p_sheshi"));
    EXPECT_EQ(RunState::Instance().windows.facilityLevels, 0);
}

// The first two cases miss by exactly one, 129 of 130 prestige and 1699 of 1700 acorns, with
// enough of the other currency, so each tip has a single cause. The third lacks both and pins down
// which check comes first.
INSTANTIATE_TEST_SUITE_P(BothRefusals, SheShiRefusalTest,
                         ::testing::Values(Refusal{"LowPrestige", 5000, 129, "评价不足!"},
                                           Refusal{"LowAcorns", 1699, 130, "橡子不足啦!"},
                                           Refusal{"PrestigeIsAskedFirst", 0, 0, "评价不足!"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Lacking prestige shows before the tap: a grey buy button and the requirement in the refusal
// colour; with the prestige there the button is the template's.
TEST_F(SheShiWindowControlTest, LackingPrestigeShowsBeforeTheTap) {
    BeanManager::Instance().SetAdornStatus(100, 0);
    // Read before this test opens the window on a level, so it is the look the template gives the
    // button.
    const std::string buyLook =
        WindowWorld::Part("p_sheshi", "i_back/bt_buy").GetComponent<engine::Image>()->sprite;
    // The order alternates between lacking and sufficient prestige, so the button has to turn
    // grey, recover, turn grey again and recover. A window that only ever set the grey look would
    // fail at 130.
    for (const int64_t prestige : {129, 130, 0, 5000}) {
        Wallet(5000, prestige);
        OpenOn(100, 1);  // asks 130 prestige
        world.StepFrames(2);
        const bool lacking = prestige < 130;
        const std::string shown =
            WindowWorld::Part("p_sheshi", "i_back/bt_buy").GetComponent<engine::Image>()->sprite;
        EXPECT_EQ(shown, lacking ? "Textures/UI/Window/button_grey" : buyLook) << prestige;
        EXPECT_EQ(window().t_tiaojian->color,
                  lacking ? UiParts::kLackOnLight : window().prestigeColor)
            << prestige;
        EXPECT_TRUE(Shown("bt_buy")) << "the tap still explains the refusal";
    }
}

// Cost equal to the wallet is the boundary case: 100 acorns pay for the 100 of level 0, so neither
// the shortfall text nor the advert button may appear.
TEST_F(SheShiWindowControlTest, ExactMoneyBuysAndLeavesNothing) {
    Wallet(100, 0);
    OpenOn(100, 0);
    world.StepFrames(2);
    EXPECT_FALSE(Shown("t_buzu"));
    EXPECT_FALSE(Shown("bt_adsBuy"));
    EXPECT_TRUE(Shown("bt_buy"));
    EXPECT_EQ(Text("bt_buy/t_cost"), "100");
    EXPECT_FALSE(Shown("item_tiaojian")) << "no prestige asked";

    world.Tap(WindowWorld::Part("p_sheshi", "i_back/bt_buy"));

    const BeanManager& beans = BeanManager::Instance();
    EXPECT_EQ(beans.GetPlayerSilver(), 0);
    EXPECT_EQ(beans.GetPlayerPrestige(), 3);
    EXPECT_TRUE(beans.GetAdornLvUnlock(100, 0));
    // The desk lies in region 0, and the single entry also shows that the purchase was announced
    // once.
    EXPECT_EQ(world.cameraMoves, std::vector<int>{0});
    EXPECT_EQ(RunState::Instance().windows.facilityLevels, 1);
    // The icons are counted while still in flight; the window's closing is checked only after
    // another second has passed.
    world.StepFrames(5);
    EXPECT_EQ(world.FlyingIcons(), 3) << "one prestige icon per prestige the level adds";
    world.StepSeconds(1);
    EXPECT_FALSE(WindowWorld::Open("p_sheshi")) << "buying closes every window";
}

// Opens p_jingying first and the facility window on top of it, so a purchase that closed only its
// own window would leave the other one open. Facility 2000 is in region 1, which is what the
// camera list must hold.
TEST_F(SheShiWindowControlTest, BuyingFromTheManagementWindowClosesBoth) {
    Wallet(2000, 0);
    WindowWorld::Window<WindowBase>("p_jingying").Show();
    OpenOn(2000, 0);
    world.StepFrames(2);
    world.Tap(WindowWorld::Part("p_sheshi", "i_back/bt_buy"));
    world.StepSeconds(1);
    EXPECT_FALSE(WindowWorld::Open("p_sheshi"));
    EXPECT_FALSE(WindowWorld::Open("p_jingying"));
    EXPECT_EQ(world.cameraMoves, std::vector<int>{1}) << "to the pharmacy";
}

// One wallet for the advert button. The shortfall is how many acorns are missing from the price,
// openBuzu replaces the setting of that name, and shown is whether the button is expected.
struct AdvertCase {
    const char* name;
    int64_t prestige;
    int64_t shortfall;
    int openBuzu;
    bool shown;
};

class SheShiAdvertTest : public SheShiWindowControlTest,
                         public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(SheShiAdvertTest, OfferedOnlyUnderAllThreeConditions) {
    // Level 2 of the desk costs 29000 and asks 10 prestige.
    GameSettings settings = DataManager::GameSettings();
    // Only this field of the copied settings changes; the copy then has to be handed back to
    // DataManager to take effect.
    settings.OpenBuzu = GetParam().openBuzu;
    DataManager::UseGameSettings(settings);
    // Works back from the price: a shortfall of 454 leaves 28546 acorns in the wallet.
    Wallet(29000 - GetParam().shortfall, GetParam().prestige);
    OpenOn(100, 2);
    world.StepFrames(2);
    // The shortfall text is expected in all four cases, so only the advert button depends on the
    // conditions.
    EXPECT_TRUE(Shown("t_buzu"));
    EXPECT_EQ(Text("t_buzu"), "橡子不足，还差" + std::to_string(GetParam().shortfall));
    EXPECT_EQ(Shown("bt_adsBuy"), GetParam().shown);
}

// Each refused case breaks one condition and keeps the others: 455 is one above the limit for 10
// prestige, an OpenBuzu of 10 is equalled but not exceeded, and 9 prestige is one below the
// level's claim. The case at 454 shows that the limit itself still counts.
INSTANTIATE_TEST_SUITE_P(Threshold, SheShiAdvertTest,
                         ::testing::Values(AdvertCase{"ShortfallAboveLimit", 10, 455, 5, false},
                                           AdvertCase{"ShortfallAtLimit", 10, 454, 5, true},
                                           AdvertCase{"PrestigeNotAboveOpenBuzu", 10, 1, 10, false},
                                           AdvertCase{"PrestigeBelowClaim", 9, 1, 5, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// With 28600 acorns the price of 29000 is 400 short, inside the limit of 454. The advert makes up
// the rest, so the wallet ends at 0 and not at -400, and the level's 14 prestige come on top of
// the 10 held.
TEST_F(SheShiWindowControlTest, AdvertPurchaseTakesEveryAcorn) {
    GameSettings settings = DataManager::GameSettings();
    settings.OpenBuzu = 5;
    DataManager::UseGameSettings(settings);
    Wallet(28600, 10);
    OpenOn(100, 2);
    world.StepFrames(2);
    ASSERT_TRUE(Shown("bt_adsBuy"));

    world.Tap(WindowWorld::Part("p_sheshi", "i_back/bt_adsBuy"));

    const BeanManager& beans = BeanManager::Instance();
    EXPECT_EQ(beans.GetPlayerSilver(), 0);
    EXPECT_EQ(beans.GetPlayerPrestige(), 10 + 14);
    EXPECT_TRUE(beans.GetAdornLvUnlock(100, 2));
    EXPECT_EQ(beans.GetAdornBean(100).selectId, 2);
    EXPECT_EQ(RunState::Instance().ads.rewarded, 1);
    EXPECT_EQ(RunState::Instance().windows.facilityLevels, 1);
    world.StepSeconds(1);
    EXPECT_FALSE(WindowWorld::Open("p_sheshi"));
}

TEST_F(SheShiWindowControlTest, BoughtLevelOffersUseNeverThePrice) {
    BeanManager& beans = BeanManager::Instance();
    beans.SetAdornStatus(100, 0);
    // Levels 0 and 1 are now both owned and level 1 is the selected one, so opening level 0 shows
    // a bought level that is not in use. The empty wallet would bring up the shortfall text if the
    // window still treated it as unbought.
    beans.SetAdornStatus(100, 1);  // level 1 in use
    Wallet(0, 0);
    OpenOn(100, 0);
    world.StepFrames(2);
    EXPECT_FALSE(Shown("bt_buy"));
    EXPECT_FALSE(Shown("t_buzu"));
    EXPECT_FALSE(Shown("bt_adsBuy"));
    EXPECT_FALSE(Shown("item_tiaojian"));
    EXPECT_TRUE(Shown("bt_use"));
    EXPECT_FALSE(Shown("bt_using"));

    world.Tap(WindowWorld::Part("p_sheshi", "i_back/bt_use"));
    // The selection and the two buttons are checked straight after the tap, while the window is
    // still open; closing follows within the next second.
    EXPECT_EQ(beans.GetAdornBean(100).selectId, 0);
    EXPECT_FALSE(Shown("bt_use"));
    EXPECT_TRUE(Shown("bt_using"));
    world.StepSeconds(1);
    EXPECT_FALSE(WindowWorld::Open("p_sheshi")) << "using closes every window";
    // Switching between owned levels is not a purchase, so the counter stays at 0.
    EXPECT_EQ(RunState::Instance().windows.facilityLevels, 0);
}

// The numbers in ShopType pick the rows to show, so 1 and 2 stay hidden. The values come from
// different columns of the same table row: PrestigeAddition 6, OtherCost 5, Output 7 and
// SpeedAddition 20. The title uses Name1, not Name.
TEST_F(SheShiWindowControlTest, ValueRowsFollowShopType) {
    OpenOn(2000, 1);  // ShopType "0,3,4,5"
    world.StepFrames(2);
    const std::vector<bool> shown = {true, false, false, true, true, true};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(Shown("view_values/item_type" + std::to_string(row)), shown[row]) << row;
    EXPECT_EQ(Text("view_values/item_type0/t_value"), "+6");
    EXPECT_EQ(Text("view_values/item_type3/t_value"), "+5");
    EXPECT_EQ(Text("view_values/item_type4/t_value"), "+7");
    EXPECT_EQ(Text("view_values/item_type5/t_value"), "提高生产效率20%");
    EXPECT_EQ(Text("i_title/t_name"), "电动制药机");
}

TEST_F(SheShiWindowControlTest, FollowsTheWalletWhileOpen) {
    Wallet(40, 0);
    OpenOn(100, 0);
    world.StepFrames(2);
    EXPECT_EQ(Text("t_buzu"), "橡子不足，还差60");
    // No frame is stepped between the payment and the check, so the window has to react to the
    // wallet change itself and not on a later update.
    BeanManager::Instance().AddPlayerSilver(60);
    EXPECT_FALSE(Shown("t_buzu"));
}

}  // namespace

namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// Builds its own world because the fixture's small tables hold only short sample texts. Overflows
// are collected over all levels and reported together, so one run names every text that needs
// attention.
TEST(SheShiWindowTextTest, EveryShippedLevelFitsItsWindow) {
    WindowWorld world(windowtest::ShippedTables());
    windowtest::TextFit fit;
    auto& window = WindowWorld::Window<SheShiWindowControl>("p_sheshi");
    BeanManager& beans = BeanManager::Instance();
    // With nothing in the wallet the whole price is missing, which gives the shortfall text its
    // largest number.
    beans.AddPlayerSilver(-beans.GetPlayerSilver());  // the longest shortfalls
    std::vector<std::string> overflowing;
    for (const auto& [key, levels] : DataManager::Instance().Adorns()) {
        for (const Adorn& level : levels) {
            window.ShowWindow(level, beans.GetAdornBean(level.Group));
            for (const std::string& line : fit.Overflowing(window.gameObject()))
                overflowing.push_back(line);
        }
    }
    // Bought and in use: the in-use marker instead of the price.
    beans.SetAdornStatus(700, 4);
    // The bean is fetched after the status change, so the window sees the level as owned. The
    // shipped Adorn table has to contain group 700 with level 4.
    window.ShowWindow(*DataManager::Instance().GetAdorn(700, 4), beans.GetAdornBean(700));
    for (const std::string& line : fit.Overflowing(window.gameObject()))
        overflowing.push_back(line);
    EXPECT_TRUE(overflowing.empty()) << Lines(overflowing);
}

}  // namespace
