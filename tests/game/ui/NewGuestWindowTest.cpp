/*
 * Drives the window that introduces a customer type inside a complete HUD and checks what it
 * shows, how it lays itself out and what closing it reports. The fixture builds the HUD first,
 * then finds the window in it, so tests can work on the object directly or tap it by its path.
 * Types come from the real configuration table by group number, which ties the expected texts to
 * that data. A test that shows a second type closes the window first and lets its closing time
 * pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/config/DataManager.h"
#include "game/ui/NewGuestWindowControl.h"

using uitest::HudWorld;

namespace {

class NewGuestWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hud.Build();
        window = &hud.Window<NewGuestWindowControl>("p_newGuest");
    }
    static const Customer& Type(int group) { return DataManager::Instance().GetCustomer(group); }
    // Closing takes game time, so the world runs 0.4 s on before a test looks at the window or
    // shows it again.
    void Close() {
        window->Close();
        hud.world.StepSeconds(0.4);
    }

    HudWorld hud;
    NewGuestWindowControl* window = nullptr;
};

TEST_F(NewGuestWindowTest, TheLinesSayWhatATypeNeedsBringsAndCanDo) {
    struct Case {
        int group;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {100, {"", "", "", ""}},
        {101, {"", "", "", "有20%的概率付2倍诊金"}},
        {102, {"15", "", "", "有22%的概率额外送1点评价"}},
        {103,
         {"", "来访需要的设施：小报刊架", "来访治疗的病症：感冒，发烧，咳嗽",
          "有30%的概率付2倍诊金"}},
        {104, {"", "来访需要的设施：软垫长椅，纸灯笼", "", "一次要看2种病，制药速度提高50%"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window->InformationLines(Type(c.group)), c.lines) << c.group;
}

TEST_F(NewGuestWindowTest, TheWindowShowsTheTypeAndOnlyItsLines) {
    window->ShowWindnow(Type(104));
    EXPECT_TRUE(window->gameObject().activeSelf());
    EXPECT_EQ(window->t_name->text, "小猫咪");
    EXPECT_EQ(window->t_description->text, Type(104).Description);
    EXPECT_EQ(window->i_head->sprite, "Textures/Catalogue/Guests/guest_mao");
    const std::vector<bool> shown = {false, true, false, true};
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(window->view_items[i]->activeSelf(), shown[i]) << i;
    EXPECT_EQ(window->t_items[1]->text, "来访需要的设施：软垫长椅，纸灯笼");

    Close();
    window->ShowWindnow(Type(100));
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_FALSE(window->view_items[i]->activeSelf()) << i;
}

// Hidden lines leave no gap: the shown ones follow each other down to the last line's place,
// the frame's top and the title come down with them, and "知道了" stays where scripts tap it.
TEST_F(NewGuestWindowTest, ShownLinesCloseUpAboveAButtonThatStays) {
    const auto rect = [this](const std::string& path) {
        return hud.Child("group_panel/p_newGuest/" + path).GetComponent<engine::RectTransform>();
    };
    // The scene's own layout has to be measured before the first ShowWindnow, because showing a
    // type moves the lines, the title and the frame.
    const float first = rect("view_item0")->anchoredPosition().y;
    const float step = first - rect("view_item1")->anchoredPosition().y;
    const engine::Vec2 ok = rect("bt_ok")->anchoredPosition();
    const float title = rect("t_title")->anchoredPosition().y;
    // Edges are worked out from the centre and half the height, so a frame that shrinks and shifts
    // together can still prove that its bottom edge stayed.
    const auto bottom = [&] {
        return rect("i_back")->anchoredPosition().y - rect("i_back")->sizeDelta().y / 2;
    };
    const auto top = [&] {
        return rect("i_back")->anchoredPosition().y + rect("i_back")->sizeDelta().y / 2;
    };
    const float frameBottom = bottom();
    const float frameTop = top();

    window->ShowWindnow(Type(104));  // lines 1 and 3
    EXPECT_FLOAT_EQ(rect("view_item1")->anchoredPosition().y, first - 2 * step);
    EXPECT_FLOAT_EQ(rect("view_item3")->anchoredPosition().y, first - 3 * step);
    EXPECT_EQ(rect("bt_ok")->anchoredPosition(), ok);
    EXPECT_FLOAT_EQ(bottom(), frameBottom);
    EXPECT_FLOAT_EQ(top(), frameTop - 2 * step);
    EXPECT_FLOAT_EQ(rect("t_title")->anchoredPosition().y, title - 2 * step);

    Close();
    window->ShowWindnow(Type(103));  // every line but the first
    EXPECT_FLOAT_EQ(rect("view_item1")->anchoredPosition().y, first - step);
    EXPECT_FLOAT_EQ(rect("view_item3")->anchoredPosition().y, first - 3 * step);
    EXPECT_FLOAT_EQ(rect("t_title")->anchoredPosition().y, title - step);
    EXPECT_EQ(rect("bt_ok")->anchoredPosition(), ok);
}

TEST_F(NewGuestWindowTest, ClosingItForTheFirstTypeFinishesTheTutorialEveryTime) {
    window->ShowWindnow(Type(100));
    Close();
    EXPECT_TRUE(AnalyticsManager::SentCounts().empty());
    // The count must read 1 and then 2: a second closing for type 101 reports again, while type
    // 100 above reported nothing.
    for (int time = 1; time <= 2; ++time) {
        window->ShowWindnow(Type(101));
        hud.Tap("group_panel/p_newGuest/bt_ok");
        hud.world.StepSeconds(0.4);
        EXPECT_FALSE(window->gameObject().activeSelf());
        EXPECT_EQ(AnalyticsManager::SentCounts().at("finish_tutorial"), time);
    }
}

TEST_F(NewGuestWindowTest, TheFirstPatientOfATypeOpensIt) {
    // The hook is set up by the HUD, not by this test; if it is unset the test stops here instead
    // of calling it.
    ASSERT_TRUE(GuestManager::showNewGuestWindow);
    GuestManager::showNewGuestWindow(Type(102));
    EXPECT_TRUE(window->gameObject().activeSelf());
    EXPECT_EQ(window->data.Group, 102);
}

}  // namespace
