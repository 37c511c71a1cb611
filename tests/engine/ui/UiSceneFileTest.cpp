/*
 * Builds UI from JSON scenes and checks the components, layout sizes and listener calls that
 * result, using simulated mouse input. One fixture writes a sprite and its scenes as temporary
 * assets, loads them, steps a frame and taps screen points worked out from the numbers in the
 * JSON. A parameterised suite on the same fixture loads one broken component at a time and
 * inspects the error text. The last fixture points the asset root at a real assets directory for
 * the demo scene and restores the previous root afterwards.
 */
#include "../core/CoreTestSupport.h"
#include "UiTestSupport.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoadError.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteMetrics.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiAnimation.h"

using namespace engine;

namespace {

// Answers "Close" and "ShowTab" sent by listeners written in the scene file.
class WindowProbe : public Component {
  public:
    // In order of arrival, each entry holding a tag for the message and the argument it came with.
    std::vector<std::string> calls;
    void Awake() override {
        OnMessage("Close", [this](const std::string& arg) { calls.push_back("Close:" + arg); });
        OnMessage("ShowTab", [this](const std::string& arg) { calls.push_back("Tab:" + arg); });
    }
};
// The scene file asks for this type by its string name, so it must be registered before the load.
REGISTER_COMPONENT(WindowProbe) {}

// Listener targets, the toggle's graphic and the scroll content are full paths from the root
// object, so renaming an object here means changing those strings too. Clips and colours each
// appear in two forms: a bare clip name or an object that sets a duration, and a hex string or an
// array of numbers.
constexpr const char* kWindow = R"({"objects": [
  {"name": "UICanvas", "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
    {"name": "p_task", "components": [
        {"type": "RectTransform", "sizeDelta": [800, 1000]},
        {"type": "Image", "sprite": "Textures/frame", "imageType": "Sliced"},
        {"type": "UiAnimation", "clips": ["UI Show", {"name": "UI Close", "duration": 0.1}]},
        {"type": "WindowProbe"}],
      "children": [
        {"name": "bt_closeBack", "components": [
            {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
             "anchoredPosition": [-60, -60], "sizeDelta": [100, 100]},
            {"type": "Image", "color": "#E8625A"},
            {"type": "Button", "pressedScale": 0.85,
             "onClick": [{"target": "UICanvas/p_task", "method": "Close", "argument": "x"}]}]},
        {"name": "toggle_daily", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [200, 80]},
            {"type": "Image"},
            {"type": "Toggle", "isOn": false, "graphic": "UICanvas/p_task/toggle_daily/on",
             "onValueChanged": [{"target": "UICanvas/p_task", "method": "ShowTab"}]}],
          "children": [{"name": "on", "components": [{"type": "Image", "raycastTarget": false}]}]},
        {"name": "view_daily", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [700, 600]},
            {"type": "Image", "color": [1, 1, 1, 0.2]},
            {"type": "RectMask2D"},
            {"type": "ScrollRect", "content": "UICanvas/p_task/view_daily/Content",
             "movementType": "Clamped"}],
          "children": [
            {"name": "Content", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                 "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                {"type": "VerticalLayoutGroup", "spacing": 10, "padding": [0, 0, 5, 5],
                 "childControlWidth": true, "childForceExpandWidth": true},
                {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
              "children": [
                {"name": "item0", "components": [{"type": "RectTransform",
                    "sizeDelta": [0, 120]}, {"type": "Image"}], "children": [
                  {"name": "title", "components": [{"type": "Text", "text": "每日登录",
                     "fontSize": 40, "alignment": "MiddleLeft", "color": "#4A3428"}]}]},
                {"name": "item1", "components": [{"type": "RectTransform",
                    "sizeDelta": [0, 120]}, {"type": "Image"}]}]}]}]}]}
]})";

class UiSceneFile : public uitest::UiTest {
  protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        // Slices of 40 on each side of a 120-unit picture leave a 40-unit middle (120 - 40 - 40)
        // for the window's Sliced image.
        assets_.Write("Textures/frame.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 120" )"
                      R"(data-slice="40 40 40 40"><rect width="120" height="120"/></svg>)");
        // Sprite metrics are shared by the whole process, so they are cleared before and after
        // each test to keep one asset root's values out of another's.
        SpriteMetrics::Clear();
    }
    void TearDown() override { SpriteMetrics::Clear(); }
    coretest::TempAssets assets_;
};

TEST_F(UiSceneFile, WindowWithButtonToggleAndList) {
    assets_.Write("Scenes/Window.json", kWindow);
    // The bare name stands for Scenes/Window.json, the file just written.
    SceneManager::LoadScene("Window");
    Step();
    GameObject* window = GameObject::Find("UICanvas/p_task");
    // The lines below dereference the window, so the test has to stop here if it was not found.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetComponent<Image>()->type, ImageType::Sliced);
    // The duration comes from the object form of the clip entry in the JSON.
    EXPECT_FLOAT_EQ(window->GetComponent<UiAnimation>()->FindClip("UI Close")->duration, 0.1f);
    auto* probe = window->GetComponent<WindowProbe>();

    // The close button sits in the window's top-right corner: (940 - 60, 1460 - 60).
    auto* close = window->FindChild("bt_closeBack")->GetComponent<Button>();
    EXPECT_FLOAT_EQ(close->pressedScale, 0.85f);
    Tap({880, 1400});
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Close:x"}));

    auto* toggle = window->FindChild("toggle_daily")->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(toggle->graphic->crossFadeAlpha(), 0);
    // The toggle is anchored 400 above the window's centre at (540, 960), which gives y = 1360.
    Tap({540, 1360});
    EXPECT_TRUE(toggle->isOn());
    // This listener has no argument in the file, so the toggle's new state arrives as text
    // instead.
    EXPECT_EQ(probe->calls.back(), "Tab:true");

    GameObject* content = window->FindChild("view_daily/Content");
    // Top padding, first row, spacing, second row, bottom padding: 260 in all, which the fitter
    // takes as the content's height.
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->size().y, 5 + 120 + 10 + 120 + 5);
    auto* item0 = content->FindChild("item0")->GetComponent<RectTransform>();
    // The row's own width is 0 in the file. The layout group widens it to the content, which
    // stretches across the 700-wide view and has no side padding.
    EXPECT_FLOAT_EQ(item0->size().x, 700);
    auto* title = content->FindChild("item0/title")->GetComponent<Text>();
    EXPECT_EQ(title->text, "每日登录");
    EXPECT_EQ(title->alignment, TextAlign::MiddleLeft);
}

// One broken component: `name` becomes the end of the test's name, so it must be unique and made
// of letters, digits or underscores; `component` is pasted into the scene as JSON; `mentions` is
// text the error must contain.
struct BadField {
    const char* name;
    const char* component;
    const char* mentions;
};

class UiSceneFileErrors : public UiSceneFile, public ::testing::WithParamInterface<BadField> {};

TEST_P(UiSceneFileErrors, NameTheFileObjectAndField) {
    // The broken component sits on the child, so finding "bt_buy" in the message shows that the
    // error names the object at fault and not just the root.
    const std::string scene = std::string(R"({"objects": [{"name": "UICanvas", "components": [)") +
                              R"({"type": "Canvas"}], "children": [{"name": "bt_buy", )" +
                              R"("components": [)" + GetParam().component + "]}]}]}";
    assets_.Write("Scenes/Bad.json", scene);
    try {
        // The path is given without its extension, yet the message is expected to name the full
        // file, Scenes/Bad.json.
        SceneLoader::BuildScene(*SceneManager::GetActiveScene(), "Scenes/Bad");
        // Reached only when the load succeeds, which is a failure here. An exception of another
        // type is not caught below and fails the test as well.
        FAIL() << "loaded";
    } catch (const SceneLoadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Scenes/Bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find("bt_buy"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
    }
}

// The cases cover an unknown enum value, a picture that does not exist, one number where an anchor
// needs two, a listener without a target, an unknown clip name, and two paddings where the message
// must spell out the order of four.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiSceneFileErrors,
    ::testing::Values(
        BadField{"ImageType", R"({"type": "Image", "imageType": "Tiled"})", "unknown value"},
        BadField{"MissingPicture", R"({"type": "Image", "sprite": "Textures/none"})",
                 "no picture at 'Textures/none'"},
        BadField{"Anchor", R"({"type": "RectTransform", "anchorMin": [0]})", "anchorMin"},
        BadField{"Listener", R"({"type": "Button", "onClick": [{"method": "Buy"}]})",
                 "Button.onClick"},
        BadField{"Clip", R"({"type": "UiAnimation", "clips": ["UI Spin"]})", "UI Spin"},
        BadField{"Padding", R"({"type": "VerticalLayoutGroup", "padding": [1, 2]})",
                 "[left, right, top, bottom]"}),
    [](const ::testing::TestParamInfo<BadField>& p) { return std::string(p.param.name); });

// The demo scene's UI, as the front end shows it on a 540 x 960 window.
class UiDemoScene : public uitest::UiTest {
  protected:
    UiDemoScene() : uitest::UiTest(540, 960) {}
    void SetUp() override {
        uitest::UiTest::SetUp();
        // Read before SetRoot below, since TearDown needs the old root to put back.
        previousRoot_ = Resources::root();
        Resources::SetRoot(ACORN_ASSETS_DIR);
        SpriteMetrics::Clear();
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot_);
        SpriteMetrics::Clear();
    }
    // Held by value, so it stays usable after the root has been replaced.
    std::filesystem::path previousRoot_;
};

TEST_F(UiDemoScene, TabsSwitchAndTheListScrolls) {
    SceneManager::LoadScene("Demo");
    // Thirty frames are half a second at the fixture's 60 frames a second.
    Step(30);
    auto* achieve = GameObject::Find("UICanvas/p_jingying/toggle_sheshi")->GetComponent<Toggle>();
    auto* daily = GameObject::Find("UICanvas/p_jingying/toggle_bingzheng")->GetComponent<Toggle>();
    // The other tab must start on, or the tap below would not prove a switch.
    ASSERT_TRUE(daily->isOn());
    auto* list = GameObject::Find("UICanvas/p_jingying/view_daily")->GetComponent<ScrollRect>();
    // Screen points of the first tab and of the list's middle.
    const Vec2 tab = achieve->GetComponent<RectTransform>()->screenBounds().Center();
    // Both points come from the loaded layout, so moving these widgets in the scene does not break
    // the test.
    const Vec2 middle = list->GetComponent<RectTransform>()->screenBounds().Center();
    Tap(tab);
    EXPECT_TRUE(achieve->isOn());
    EXPECT_FALSE(daily->isOn());
    // A normalized position of 1 is the top of the list, so switching tabs has not scrolled it.
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
    // Dragging up by 60 pixels carries the content up and the position below 1. This needs a demo
    // list taller than its view, as shorter content would stay at the top.
    Drag(middle, middle + Vec2{0, 60});
    Step(60);
    EXPECT_LT(list->verticalNormalizedPosition(), 1);
}

}  // namespace
