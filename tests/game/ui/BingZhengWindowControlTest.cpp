/*
 * Checks the illness tab of the management window and the p_bingzhengInfor window that a row
 * opens. The fixture reaches the tab with a tap as a player would, sets the wallet through
 * BeanManager, and buys with the button. Results are read from three places: the labels shown, the
 * level and money in BeanManager, and the counter in RunState. The last test goes through the
 * shipped tables in each language, looking for text that does not fit.
 */
#include <gtest/gtest.h>

#include "game/config/DataManager.h"
#include "game/framework/HandleManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/ui/BingZhengWindowControl.h"
#include "game/ui/ItemBingZhengControl.h"
#include "game/ui/ManageWindowControl.h"
#include "game/ui/TextFit.h"
#include "game/ui/WindowWorld.h"

using windowtest::WindowWorld;

namespace {

class BingZhengWindowControlTest : public ::testing::Test {
  protected:
    // The rows belong to a tab of the management window, so the window is shown and the tab chosen
    // before a test looks for one.
    void SetUp() override {
        WindowWorld::Window<WindowBase>("p_jingying").Show();
        world.Tap(WindowWorld::Part("p_jingying", "i_back/group_toggle_top/toggle_bingzheng"));
    }
    // The store adds amounts and is not given totals, so the difference is passed: to hold 500
    // with 300 in the wallet it adds 200, and with 900 it adds -400.
    static void Wallet(int64_t silver, int64_t prestige) {
        BeanManager& beans = BeanManager::Instance();
        beans.AddPlayerSilver(silver - beans.GetPlayerSilver());
        beans.AddPlayerPrestige(prestige - beans.GetPlayerPrestige());
    }
    // Finds the row by its group and not by its position, passing over children that are not rows.
    // It returns a reference, so a missing group throws instead of yielding null.
    static ItemBingZhengControl& Row(int group) {
        for (const auto& child :
             WindowWorld::Part("p_jingying", "i_back/view_bingzheng/Viewport/Content").children()) {
            auto* row = child->GetComponent<ItemBingZhengControl>();
            if (row != nullptr && row->groupId == group)
                return *row;
        }
        throw std::runtime_error("no illness row " + std::to_string(group));
    }
    static bool Shown(const std::string& path) {
        return WindowWorld::Shown("p_bingzhengInfor", "i_back/" + path);
    }
    static std::string Text(const std::string& path) {
        return WindowWorld::TextOf("p_bingzhengInfor", "i_back/" + path);
    }
    // An ASSERT in a helper returns from the helper alone; a test that goes on will then fail at
    // its own checks.
    void OpenRow(int group) {
        world.Tap(Row(group).gameObject());
        ASSERT_TRUE(WindowWorld::Open("p_bingzhengInfor"));
    }

    // Constructed before SetUp runs, so the static WindowWorld calls there already have a world to
    // work on.
    WindowWorld world;
};

TEST_F(BingZhengWindowControlTest, UnlearnedIllnessesAreGreyWithTheirPrice) {
    ItemBingZhengControl& fever = Row(200);
    EXPECT_TRUE(fever.i_illnessIcon->grey);
    EXPECT_EQ(fever.i_illnessIcon->sprite, "Textures/Catalogue/Illness/bz_1");
    EXPECT_TRUE(fever.view_lock->activeSelf());
    EXPECT_FALSE(fever.view_unlock->activeSelf());
    EXPECT_EQ(fever.t_cost->text, "120");

    ItemBingZhengControl& cold = Row(100);  // known from the start
    EXPECT_FALSE(cold.i_illnessIcon->grey);
    EXPECT_TRUE(cold.view_unlock->activeSelf());
    EXPECT_TRUE(cold.obj_upgrade->activeSelf());
    EXPECT_FALSE(cold.obj_done->activeSelf());
}

TEST_F(BingZhengWindowControlTest, LearningPaysClosesAndTells) {
    Wallet(500, 8);
    OpenRow(200);
    EXPECT_EQ(Text("i_title/t_illName"), "发烧");
    EXPECT_EQ(Text("t_zhizuoInfor"), "制作一份药需要4秒");
    EXPECT_EQ(Text("item_shouru/t_shouru"), "+20");
    EXPECT_EQ(Text("bt_buy/t_cost"), "120");
    EXPECT_TRUE(Shown("bt_buy/t_buy"));
    EXPECT_FALSE(Shown("bt_buy/t_upgrade"));
    EXPECT_FALSE(Shown("item_shouru/item_shengji")) << "no next income before learning";
    EXPECT_TRUE(Shown("item_tiaojian"));
    EXPECT_FALSE(Shown("t_bz"));

    // 8 prestige is exactly what this illness asks for, so meeting the requirement is enough. 500
    // - 120 leaves 380 acorns.
    world.Tap(WindowWorld::Part("p_bingzhengInfor", "i_back/bt_buy"));

    EXPECT_EQ(BeanManager::Instance().GetIllnessLv(200), 1);
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), 380);
    EXPECT_EQ(world.Tips(), std::vector<std::string>{"学会了一个新的病症!"});
    EXPECT_EQ(RunState::Instance().windows.illnessLevels, 1);
    world.StepSeconds(1);
    EXPECT_FALSE(WindowWorld::Open("p_bingzhengInfor"));
    EXPECT_FALSE(Row(200).i_illnessIcon->grey);
}

TEST_F(BingZhengWindowControlTest, TopLevelShowsDoneAndNothingToBuy) {
    // Fever has two levels: learning it reaches the top at once.
    BeanManager::Instance().SetIllnessLv(200, 1);
    // Ten acorns are far too few on purpose: the label names the difference, 700 - 10 = 690.
    Wallet(10, 0);
    // The level was changed directly in the store while the tab was open, so this also shows that
    // the row follows the store without being opened again.
    EXPECT_TRUE(Row(200).obj_done->activeSelf());
    EXPECT_FALSE(Row(200).obj_upgrade->activeSelf());
    OpenRow(200);
    EXPECT_FALSE(Shown("bt_buy"));
    EXPECT_FALSE(Shown("item_shouru/item_shengji"));
    EXPECT_EQ(Text("item_shouru/t_shouru"), "+26");
    EXPECT_TRUE(Shown("t_bz")) << "the shortfall still shows at the top level";
    EXPECT_EQ(Text("t_bz"), "橡子不足，还差690");
    // The button is hidden at the top level and cannot be tapped, so its handler is called
    // directly. The level has to stay at 1, since there is no further one to buy.
    WindowWorld::Window<BingZhengWindowControl>("p_bingzhengInfor").Click_Buy();
    EXPECT_EQ(BeanManager::Instance().GetIllnessLv(200), 1);
}

TEST_F(BingZhengWindowControlTest, UpgradeShowsTheNextIncome) {
    // Prestige equals the 5 shown as the condition, again the exact limit. The upgrade costs 300,
    // which leaves 700 of the 1000 acorns.
    Wallet(1000, 5);
    OpenRow(100);  // known from the start: level 1
    EXPECT_TRUE(Shown("bt_buy/t_upgrade"));
    EXPECT_FALSE(Shown("bt_buy/t_buy"));
    EXPECT_EQ(Text("item_shouru/t_shouru"), "+12");
    EXPECT_EQ(Text("item_shouru/item_shengji/t_shouruNext"), "+15");
    EXPECT_TRUE(Shown("item_tiaojian"));
    EXPECT_EQ(Text("item_tiaojian/t_tiaojian"), "5");
    world.Tap(WindowWorld::Part("p_bingzhengInfor", "i_back/bt_buy"));
    EXPECT_EQ(BeanManager::Instance().GetIllnessLv(100), 2);
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), 700);
    EXPECT_EQ(world.Tips(), std::vector<std::string>{"学会了一个新的病症!"});
}

// One purchase that must be refused: what the player holds, the tip expected, and a name for the
// test.
struct Refusal {
    const char* name;
    int64_t silver;
    int64_t prestige;
    const char* tip;
};

class BingZhengRefusalTest : public BingZhengWindowControlTest,
                             public ::testing::WithParamInterface<Refusal> {};

TEST_P(BingZhengRefusalTest, ChangesNothing) {
    Wallet(GetParam().silver, GetParam().prestige);
    OpenRow(200);  // 120 acorns and 8 prestige
    world.Tap(WindowWorld::Part("p_bingzhengInfor", "i_back/bt_buy"));
    // Exactly one tip is expected, so a refusal that gave both reasons would fail. The level, the
    // wallet, the open window and the counter together show that nothing was bought.
    EXPECT_EQ(world.Tips(), std::vector<std::string>{GetParam().tip});
    EXPECT_EQ(BeanManager::Instance().GetIllnessLv(200), 0);
    EXPECT_EQ(BeanManager::Instance().GetPlayerSilver(), GetParam().silver);
    EXPECT_TRUE(WindowWorld::Open("p_bingzhengInfor"));
    EXPECT_EQ(RunState::Instance().windows.illnessLevels, 0);
}

// Each case is short by one in a single respect: 7 prestige where 8 are needed, or 119 acorns
// where 120 are. The last argument puts the name into the test's name in place of a number, so it
// has to be letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothRefusals, BingZhengRefusalTest,
                         ::testing::Values(Refusal{"LowPrestige", 500, 7, "评价不足!"},
                                           Refusal{"LowAcorns", 119, 8, "橡子不足啦!"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace

namespace {

TEST(BingZhengWindowTextTest, EveryShippedIllnessLevelFits) {
    // Loads the shipped tables instead of the world's default ones, as the lengths of the real
    // texts are what matters here.
    WindowWorld world(windowtest::ShippedTables());
    windowtest::TextFit fit;
    auto& window = WindowWorld::Window<BingZhengWindowControl>("p_bingzhengInfor");
    BeanManager& beans = BeanManager::Instance();
    // An empty wallet makes the shortfall equal to the full price, the largest number that label
    // has to hold.
    beans.AddPlayerSilver(-beans.GetPlayerSilver());
    // Lines are collected and checked once at the end, so a single run reports all the texts that
    // are too long.
    std::vector<std::string> overflowing;
    windowtest::InEachLanguage([&] {
        for (const auto& [key, levels] : DataManager::Instance().Illnesses()) {
            const int group = levels.front().Group;
            // Level 0 is the unlearned state and size - 1 the top, so both the buying and the
            // finished face are measured. An illness with two levels is shown at 0 and 1.
            for (int lv = 0; lv < static_cast<int>(levels.size()); ++lv) {
                beans.SetIllnessLv(group, lv);
                // The bean is fetched after the level is set, so the window is filled for the
                // level being measured.
                window.ShowWindow(levels, beans.GetIllnessBean(group));
                for (const std::string& line : fit.Overflowing(window.gameObject()))
                    overflowing.push_back(line);
            }
        }
    });
    // The rows of the management window, learned and not.
    auto& manage = WindowWorld::Window<WindowBase>("p_jingying");
    manage.Show();
    world.Tap(WindowWorld::Part("p_jingying", "i_back/group_toggle_top/toggle_bingzheng"));
    for (const std::string& line : fit.Overflowing(manage.gameObject()))
        overflowing.push_back(line);
    EXPECT_TRUE(overflowing.empty()) << ::testing::PrintToString(overflowing);
}

}  // namespace
