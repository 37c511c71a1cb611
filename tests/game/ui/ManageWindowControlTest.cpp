/*
 * Checks the management window: the rows built from the facility, illness and staff tables, the
 * state drawn on each facility icon, its tabs, and the way from an icon to the facility window.
 * Tests change BeanManager or the camera screen index, show the window, step two frames and read
 * the row components found under a scroll content. Later save changes reach the icons through the
 * HUD callback without reopening. The camera screen has to be set before Show, since opening picks
 * the clinic or pharmacy view from it. The closing tests use the shipped tables for text fit and
 * scrolling.
 */
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/floor/GameManager.h"
#include "game/framework/HandleManager.h"
#include "game/framework/NumberText.h"
#include "game/save/BeanManager.h"
#include "game/ui/ItemBingZhengControl.h"
#include "game/ui/ItemEmployeeControl.h"
#include "game/ui/ItemSheShiControl.h"
#include "game/ui/ItemSheShiIconControl.h"
#include "game/ui/ManageWindowControl.h"
#include "game/ui/SheShiWindowControl.h"
#include "game/ui/TextFit.h"
#include "game/ui/UiParts.h"
#include "game/ui/WindowWorld.h"

using windowtest::WindowWorld;

namespace {

// The scroll contents of the two facility views. Their children are the rows, which Rows collects.
constexpr const char* kClinic = "i_back/view_sheshi/view_sheshi_menzhen/Viewport/Content";
constexpr const char* kPharmacy = "i_back/view_sheshi/view_sheshi_yaofang/Viewport/Content";

class ManageWindowControlTest : public ::testing::Test {
  protected:
    static ManageWindowControl& window() {
        return WindowWorld::Window<ManageWindowControl>("p_jingying");
    }
    // Returns the rows in child order and skips children without a T, so an index into the result
    // is the row's place in the list.
    template <class T>
    static std::vector<T*> Rows(const char* content) {
        std::vector<T*> rows;
        for (const auto& child : WindowWorld::Part("p_jingying", content).children())
            if (T* row = child->GetComponent<T>())
                rows.push_back(row);
        return rows;
    }
    // Icons are laid out by level, so the child index is the level. at() throws for a level the
    // row does not have instead of reading past the end.
    static ItemSheShiIconControl& IconOf(ItemSheShiControl& row, int level) {
        return *row.view_icons->children()
                    .at(static_cast<size_t>(level))
                    ->GetComponent<ItemSheShiIconControl>();
    }

    WindowWorld world;
};

TEST_F(ManageWindowControlTest, OneRowPerGroupOfTheClinicOrThePharmacy) {
    // The window has not been shown yet, so the rows must be there before its first opening.
    const auto clinic = Rows<ItemSheShiControl>(kClinic);
    const auto pharmacy = Rows<ItemSheShiControl>(kPharmacy);
    ASSERT_EQ(clinic.size(), 2u);
    ASSERT_EQ(pharmacy.size(), 2u) << "group 3000 stands in region 2 and gets no row";
    EXPECT_EQ(clinic[0]->groupId, 100);
    EXPECT_EQ(clinic[1]->groupId, 200);
    EXPECT_EQ(pharmacy[0]->groupId, 2000);
    EXPECT_EQ(pharmacy[1]->groupId, 2100);
    EXPECT_EQ(clinic[0]->t_itemName->text, "问诊台");
    EXPECT_EQ(clinic[0]->view_icons->children().size(), 3u) << "one icon per level";
    EXPECT_EQ(IconOf(*clinic[0], 2).i_icon->sprite, "Textures/Icons/Adorn/wenzhentai_2");

    const auto illnesses = Rows<ItemBingZhengControl>("i_back/view_bingzheng/Viewport/Content");
    ASSERT_EQ(illnesses.size(), 3u);
    EXPECT_EQ(illnesses[1]->t_name->text, "发烧");
    const auto staff = Rows<ItemEmployeeControl>("i_back/view_yuangong/Viewport/Content");
    ASSERT_EQ(staff.size(), 1u);
    EXPECT_EQ(staff[0]->groupId, 100);
}

TEST_F(ManageWindowControlTest, IconsShowPriceLockOrUse) {
    BeanManager& beans = BeanManager::Instance();
    // Levels 0 and 1 are bought and level 0 is the chosen one, which leaves level 2 locked. That
    // gives one icon for each of the three states checked below.
    beans.SetAdornStatus(100, 0);
    beans.SetAdornStatus(100, 1);
    beans.SetSelectAdorn(100, 0);
    window().Show();
    world.StepFrames(2);
    ItemSheShiControl& desk = *Rows<ItemSheShiControl>(kClinic)[0];
    ItemSheShiIconControl& inUse = IconOf(desk, 0);
    ItemSheShiIconControl& owned = IconOf(desk, 1);
    ItemSheShiIconControl& locked = IconOf(desk, 2);

    EXPECT_TRUE(inUse.i_select->activeInHierarchy());
    EXPECT_TRUE(inUse.i_selectBox->activeInHierarchy());
    EXPECT_FALSE(inUse.t_cost->gameObject().activeInHierarchy()) << "a bought level shows no price";
    EXPECT_TRUE(owned.i_unselect->activeInHierarchy());
    EXPECT_FALSE(owned.i_selectBox->activeInHierarchy());
    EXPECT_FALSE(owned.ob_lock->activeInHierarchy());
    EXPECT_FALSE(owned.t_cost->gameObject().activeInHierarchy());
    EXPECT_TRUE(locked.ob_lock->activeInHierarchy());
    EXPECT_FALSE(locked.ob_unlock->activeInHierarchy());
    EXPECT_TRUE(locked.t_cost->gameObject().activeInHierarchy());
    EXPECT_EQ(locked.t_cost->text, std::to_string(locked.data.PrestigeClaim))
        << "the prestige it still needs";

    // The window stays open and no frame is stepped, so the icons must swap their marks within
    // this call.
    beans.SetSelectAdorn(100, 1);  // redraws through the HUD callback
    EXPECT_TRUE(owned.i_select->activeInHierarchy());
    EXPECT_TRUE(inUse.i_unselect->activeInHierarchy());
}

// A locked level shows what is lacking before the tap: the prestige still needed first, else a
// price out of reach in the refusal colour; an affordable one keeps the template's look.
TEST_F(ManageWindowControlTest, ALockedIconShowsWhatIsLacking) {
    BeanManager& beans = BeanManager::Instance();
    beans.SetAdornStatus(100, 0);
    beans.SetAdornStatus(100, 1);
    window().Show();
    world.StepFrames(2);
    // Level 2 is the one not bought above, so its icon stays locked through all four cases.
    ItemSheShiIconControl& locked = IconOf(*Rows<ItemSheShiControl>(kClinic)[0], 2);
    // A copy, so the expected price and prestige stay fixed while the icon is redrawn.
    const Adorn level = locked.data;
    // With a claim of 0 nobody could be short of prestige, and the cases below that expect it
    // would make no sense.
    ASSERT_GT(level.PrestigeClaim, 0);
    // Read from the icon itself, because the redraws replace the displayed sprite with the
    // prestige one when prestige is short.
    const std::string acorn = locked.currencySprite;
    const std::string prestige = "Textures/Catalogue/Currency/prestige";
    const std::string price = MyTools::ShortNumber(level.NormalUnlockCost);
    const std::string needed = MyTools::ShortNumber(level.PrestigeClaim);
    struct Case {
        const char* name;
        int64_t silver;
        int64_t prestige;
        std::string icon;
        std::string text;
        bool lacking;
    };
    // The first case holds exactly the price and the claim, which must be enough; one less of
    // either must count as lacking. When both are short, prestige wins, so the icon shows the
    // claim and not the price.
    const Case cases[] = {
        {"affordable", level.NormalUnlockCost, level.PrestigeClaim, acorn, price, false},
        {"short of acorns", level.NormalUnlockCost - 1, level.PrestigeClaim, acorn, price, true},
        {"short of prestige", level.NormalUnlockCost, level.PrestigeClaim - 1, prestige, needed,
         true},
        {"short of both", 0, 0, prestige, needed, true},
    };
    for (const Case& c : cases) {
        // The save offers a change of balance, not a set, so the difference is added. Going from
        // 500 to 120 adds -380.
        beans.AddPlayerSilver(c.silver - beans.GetPlayerSilver());
        beans.AddPlayerPrestige(c.prestige - beans.GetPlayerPrestige());
        // Raises the redraw by hand, so the icon is certain to reflect both balances before it is
        // read.
        HandleManager::OnHUDModify();
        EXPECT_EQ(locked.i_currencyIcon->sprite, c.icon) << c.name;
        EXPECT_EQ(locked.t_cost->text, c.text) << c.name;
        EXPECT_EQ(locked.t_cost->color, c.lacking ? UiParts::kLackOnDark : locked.costColor)
            << c.name;
        EXPECT_TRUE(locked.ob_lock->activeInHierarchy()) << c.name;
    }
    // If the two colours were equal, the colour checks above would pass whatever the icon did.
    EXPECT_NE(UiParts::kLackOnDark, locked.costColor);
}

TEST_F(ManageWindowControlTest, IconTapOpensTheFacilityWindow) {
    ItemSheShiControl& machine = *Rows<ItemSheShiControl>(kPharmacy)[0];
    // Opens the window on the pharmacy view. On the clinic view the machine's icon would be hidden
    // and the tap would miss it.
    GameManager::currCameraStandScreenIndex() = 1;
    window().Show();
    world.StepFrames(2);
    world.Tap(IconOf(machine, 1).gameObject());
    ASSERT_TRUE(WindowWorld::Open("p_sheshi"));
    EXPECT_EQ(WindowWorld::Window<SheShiWindowControl>("p_sheshi").data.ID, 6);
}

// A camera screen and whether the clinic view belongs to it; false means the pharmacy view.
struct ScreenCase {
    int screen;
    bool clinic;
};

class ManageWindowScreenTest : public ManageWindowControlTest,
                               public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ManageWindowScreenTest, OpensOnTheCameraScreenWithoutASound) {
    // Leave the other view selected first, so that opening has to switch.
    window().Show();
    world.StepFrames(2);
    // For screen 0 this selects the pharmacy, for screen 1 the clinic, so the expected view is the
    // wrong one until the window opens again.
    window().toggle_sheshi_menzhen->SetIsOn(!GetParam().clinic);
    window().toggle_sheshi_yaofang->SetIsOn(GetParam().clinic);
    window().Close();
    world.StepSeconds(1);
    // Counted after the toggles above have been moved, so a click they may have made is not blamed
    // on the opening.
    const int clicks = world.audio->Count("ui_click");

    GameManager::currCameraStandScreenIndex() = GetParam().screen;
    window().Show();
    world.StepFrames(2);

    EXPECT_EQ(world.audio->Count("ui_click"), clicks);
    EXPECT_EQ(window().toggle_sheshi_menzhen->isOn(), GetParam().clinic);
    EXPECT_EQ(window().toggle_sheshi_yaofang->isOn(), !GetParam().clinic);
    EXPECT_EQ(window().view_sheshi_menzhen->activeSelf(), GetParam().clinic);
    EXPECT_EQ(window().view_sheshi_yaofang->activeSelf(), !GetParam().clinic);
}

INSTANTIATE_TEST_SUITE_P(Screens, ManageWindowScreenTest,
                         ::testing::Values(ScreenCase{0, true}, ScreenCase{1, false}));

TEST_F(ManageWindowControlTest, TabsShowTheirViewsWithAClick) {
    window().Show();
    world.StepFrames(2);
    world.Tap(WindowWorld::Part("p_jingying", "i_back/group_toggle_top/toggle_bingzheng"));
    EXPECT_FALSE(window().view_sheshi->activeSelf());
    EXPECT_TRUE(window().view_bingzheng->activeSelf());
    EXPECT_GE(world.audio->Count("ui_click"), 1);

    // The inner tabs are children of the facility view, which the illness tab has just hidden, so
    // that view must come back before one can be tapped.
    world.Tap(WindowWorld::Part("p_jingying", "i_back/group_toggle_top/toggle_sheshi"));
    // Taken after the outer tab was tapped, so the increase checked below can come from the inner
    // tab alone.
    const int clicks = world.audio->Count("ui_click");
    world.Tap(WindowWorld::Part("p_jingying",
                                "i_back/view_sheshi/group_toggle_sheshi/toggle_sheshi_yaofang"));
    EXPECT_TRUE(window().view_sheshi->activeSelf());
    EXPECT_TRUE(window().view_sheshi_yaofang->activeSelf());
    EXPECT_FALSE(window().view_sheshi_menzhen->activeSelf());
    EXPECT_GT(world.audio->Count("ui_click"), clicks) << "a tap on an inner tab sounds";
}

// The two switches replace each other: opening hides the more switch and shows the back switch,
// and closing reverses it. The extra text is visible while the row is open.
TEST_F(ManageWindowControlTest, MoreOpensTheRowAndBackClosesIt) {
    window().Show();
    world.StepFrames(2);
    ItemSheShiControl& desk = *Rows<ItemSheShiControl>(kClinic)[0];
    world.Tap(*desk.switch_more);
    EXPECT_TRUE(desk.isShowMore);
    EXPECT_TRUE(desk.switch_back->activeSelf());
    EXPECT_FALSE(desk.switch_more->activeSelf());
    EXPECT_TRUE(desk.t_more->gameObject().activeSelf());
    world.Tap(*desk.switch_back);
    EXPECT_FALSE(desk.isShowMore);
    EXPECT_TRUE(desk.switch_more->activeSelf());
}

TEST_F(ManageWindowControlTest, TheTutorialPointsAtTheFirstDeskAndMachine) {
    // The guide has to be in place and running before Show, because opening the window is what
    // hands it the icons to point at.
    GuideManager* guide = engine::GameObject::Create("Guide")->AddComponent<GuideManager>();
    GuideManager::instance = guide;
    GuideManager::isDoGuide = true;
    window().Show();
    world.StepFrames(2);
    ASSERT_TRUE(guide->trans_zhenliaotai);
    EXPECT_EQ(guide->trans_zhenliaotai.get(),
              &IconOf(*Rows<ItemSheShiControl>(kClinic)[0], 0).gameObject());
    // The machine is handed over when the window opens on the pharmacy screen, so the index
    // changes first and the window is shown a second time.
    GameManager::currCameraStandScreenIndex() = 1;
    window().Show();
    world.StepFrames(2);
    ASSERT_TRUE(guide->trans_adornMachine);
    EXPECT_EQ(guide->trans_adornMachine.get(),
              &IconOf(*Rows<ItemSheShiControl>(kPharmacy)[0], 0).gameObject());
    // The flag is static and outlives this test's world, so it is cleared to keep later tests out
    // of the tutorial.
    GuideManager::isDoGuide = false;
}

}  // namespace

namespace {

TEST(ManageWindowTextTest, EveryShippedFacilityRowFits) {
    WindowWorld world(windowtest::ShippedTables());
    windowtest::TextFit fit;
    auto& window = WindowWorld::Window<ManageWindowControl>("p_jingying");
    std::vector<std::string> overflowing;
    // Both views are opened in each language, since a text that fits in one may be too long in
    // another. The lines are gathered across all runs and reported together.
    windowtest::InEachLanguage([&] {
        for (int screen : {0, 1}) {
            GameManager::currCameraStandScreenIndex() = screen;
            window.Show();
            world.StepFrames(2);
            for (const std::string& line : fit.Overflowing(window.gameObject()))
                overflowing.push_back(line);
        }
    });
    EXPECT_TRUE(overflowing.empty()) << ::testing::PrintToString(overflowing);
}

TEST(ManageWindowScrollTest, AFacilityListLongerThanItsViewScrolls) {
    // Scrolling needs a list taller than its view, which the shipped tables provide.
    WindowWorld world(windowtest::ShippedTables());
    auto& window = WindowWorld::Window<ManageWindowControl>("p_jingying");
    window.Show();
    world.StepFrames(2);
    auto* scroll = WindowWorld::Part("p_jingying", "i_back/view_sheshi/view_sheshi_menzhen")
                       .GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "the list starts at its top";
    // Drags upwards by 300, which moves the content up and the normalized position down from 1.
    // The bound of 0.95 leaves room for the list's length while still demanding a real movement.
    world.Drag(*window.view_sheshi_menzhen, {0, 300});
    world.StepSeconds(1);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.95f);
    EXPECT_FALSE(WindowWorld::Open("p_sheshi")) << "a drag over an icon does not tap it";
}

}  // namespace
