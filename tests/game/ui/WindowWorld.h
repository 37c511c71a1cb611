/*
 * Gives each window test a complete world of its own and the means to act on it and look into it.
 * The constructor puts the global services into a known state, then creates the engine, the design
 * tables, the save and finally the HUD, and steps two frames so that everything has started. Tests
 * then tap or drag through the simulated pointer and read the result through the lookups, which
 * search the windows registered with UIControl. Since so much of this is global, only one world
 * can be alive at a time, and the destructor puts the shared services back for the next one.
 */
#pragma once

// A small headless HUD for the window tests: a fresh engine over the real assets, small design
// tables, an in-memory preference store, a fixed clock and seed, an audio backend that remembers
// what it played, and a HUD canvas whose group_panel holds the windows under test, made from
// their templates. Taps go through the pointer like a player's.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../FrameStepper.h"
#include "../RecordingAudio.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/FrameworkInit.h"
#include "game/config/DataManager.h"
#include "game/debug/GameState.h"
#include "game/economy/CoinThrower.h"
#include "game/economy/IconFlyControl.h"
#include "game/floor/GameManager.h"
#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/platform/AdsPlatform.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/PlatformSdk.h"
#include "game/save/BeanManager.h"
#include "game/save/GameHooks.h"
#include "game/ui/TaskWindowControl.h"
#include "game/ui/TipsInforControl.h"
#include "game/ui/UIControl.h"
#include "game/ui/WindowBase.h"

namespace windowtest {

using gametest::kFrame;

using Tables = std::map<std::string, std::string>;

// Facilities: 100 (the first desk, three levels), 200 (a second desk), 2000 (the first drug
// machine) and 2100 on the pharmacy screen, 3000 on a screen of its own (region 2). Illnesses
// 100 (known from the start, three levels), 200 (two levels) and 300. A chain of four main
// tasks; six daily tasks of which five are drawn; achievement groups 100 to 1000, where 100
// and 400 are near their targets.
inline Tables SmallTables() {
    // Keys are table names without folder or extension, the form SourceOf looks up.
    Tables t;
    // The tests repeat these prices and claims as plain numbers, so a change here has to be
    // carried over to them. Level 2 of the desk asks only 10 prestige, less than level 1 with 130,
    // which lets the advert cases run at a prestige where the allowed shortfall is 454. A field
    // left out of a row, such as TipAddition on level 0, is simply absent from the JSON.
    t["Adorn"] = R"([
 {"ID":1,"Group":100,"Region":0,"Level":0,"Name":"问诊台","Name1":"木头问诊台","Description":"原木做的桌子。","NormalUnlockCost":100,"PrestigeClaim":0,"PrestigeAddition":3,"Icon":"Textures/Icons/Adorn/wenzhentai","ShopType":"0"},
 {"ID":2,"Group":100,"Region":0,"Level":1,"Name":"问诊台","Name1":"蘑菇问诊台","Description":"蘑菇造型的桌子。","NormalUnlockCost":1700,"PrestigeClaim":130,"PrestigeAddition":6,"TipAddition":9,"Icon":"Textures/Icons/Adorn/wenzhentai","ShopType":"0,1"},
 {"ID":3,"Group":100,"Region":0,"Level":2,"Name":"问诊台","Name1":"云朵问诊台","Description":"软绵绵的云朵桌。","NormalUnlockCost":29000,"PrestigeClaim":10,"PrestigeAddition":14,"TipAddition":48,"Icon":"Textures/Icons/Adorn/wenzhentai","ShopType":"0,1"},
 {"ID":4,"Group":200,"Region":0,"Level":0,"Name":"二号问诊台","Name1":"二号木头问诊台","NormalUnlockCost":210,"PrestigeClaim":20,"PrestigeAddition":4,"Icon":"Textures/Icons/Adorn/wenzhentai","ShopType":"0"},
 {"ID":5,"Group":2000,"Region":1,"Level":0,"Name":"制药机","Name1":"手摇制药机","NormalUnlockCost":100,"PrestigeClaim":0,"PrestigeAddition":3,"Icon":"Textures/Icons/Adorn/zhiyaoji","ShopType":"0"},
 {"ID":6,"Group":2000,"Region":1,"Level":1,"Name":"制药机","Name1":"电动制药机","NormalUnlockCost":1700,"PrestigeClaim":0,"PrestigeAddition":6,"OtherCost":5,"Output":7,"SpeedAddition":20,"Icon":"Textures/Icons/Adorn/zhiyaoji","ShopType":"0,3,4,5"},
 {"ID":7,"Group":2100,"Region":1,"Level":0,"Name":"二号制药机","Name1":"二号手摇制药机","NormalUnlockCost":980,"Icon":"Textures/Icons/Adorn/zhiyaoji","ShopType":"0"},
 {"ID":8,"Group":3000,"Region":2,"Level":0,"Name":"屋顶","Name1":"屋顶","NormalUnlockCost":50,"Icon":"Textures/Icons/Adorn/penzai","ShopType":"0"}
])";
    t["Illness"] = R"([
 {"ID":1,"Group":100,"Level":0,"Name":"感冒","Description":"打喷嚏。","MakeTime":3,"PrestigeClaim":-1,"UnlockCost":50,"Output":10},
 {"ID":2,"Group":100,"Level":1,"Name":"感冒","Description":"打喷嚏。","MakeTime":3,"PrestigeClaim":5,"UnlockCost":300,"Output":12},
 {"ID":3,"Group":100,"Level":2,"Name":"感冒","Description":"打喷嚏。","MakeTime":3,"PrestigeClaim":0,"UnlockCost":900,"Output":15},
 {"ID":4,"Group":200,"Level":0,"Name":"发烧","Description":"额头烫烫的。","MakeTime":4,"PrestigeClaim":8,"UnlockCost":120,"Output":20},
 {"ID":5,"Group":200,"Level":1,"Name":"发烧","Description":"额头烫烫的。","MakeTime":4,"PrestigeClaim":0,"UnlockCost":700,"Output":26},
 {"ID":6,"Group":300,"Level":0,"Name":"牙疼","Description":"腮帮子肿了。","MakeTime":5,"PrestigeClaim":0,"UnlockCost":400,"Output":30},
 {"ID":7,"Group":300,"Level":1,"Name":"牙疼","Description":"腮帮子肿了。","MakeTime":5,"PrestigeClaim":0,"UnlockCost":800,"Output":36},
 {"ID":8,"Group":300,"Level":2,"Name":"牙疼","Description":"腮帮子肿了。","MakeTime":5,"PrestigeClaim":0,"UnlockCost":1600,"Output":44}
])";
    t["Customer"] = R"([
 {"ID":1,"Group":101,"UnlockPrestige":-1,"UnlockAdorn":"-1","UnlockHair":100}
])";
    t["Employee"] = R"([
 {"ID":1,"Group":100,"Level":0},{"ID":2,"Group":100,"Level":1}
])";
    // Finished points into the other tables: "100,0" and "2000,0" are group and level of
    // facilities, "200,1" is a level of an illness, and the last task holds a plain prestige
    // value. Rows named here must stay in those tables.
    t["MainTask"] = R"([
 {"ID":0,"Tag":"开张大吉","Description":"购买【木头问诊台】","Finished":"100,0","FinishedType":"1","Reward":40,"RewardType":0,"PatchV":1,"MaxPatchVersion":1},
 {"ID":1,"Tag":"药房开工","Description":"购买【手摇制药机】","Finished":"2000,0","FinishedType":"1","Reward":6,"RewardType":1,"PatchV":1},
 {"ID":2,"Tag":"熟能生巧","Description":"把【发烧】学会","Finished":"200,1","FinishedType":"2","Reward":60,"RewardType":0,"PatchV":1},
 {"ID":3,"Tag":"好评如潮","Description":"评价达到100","Finished":"100","FinishedType":"7","Reward":70,"RewardType":2,"PatchV":1}
])";
    // ID and TargetType are different numbers: task 3, for example, counts type 4. Progress is
    // added by type while entries are looked up by ID. The rewards all differ in amount, so a
    // wrong payout shows which task it came from.
    t["DailyTasks"] = R"([
 {"ID":0,"Description":"完成其他5个每日任务","Npc":-1,"Target":5,"TargetType":0,"Reward":20,"RewardType":1,"DayofNum":-1},
 {"ID":1,"Description":"打扫3处垃圾","Npc":-1,"Target":3,"TargetType":1,"Reward":10,"RewardType":0,"DayofNum":1},
 {"ID":2,"Description":"赶走2个捣蛋鬼","Npc":-1,"Target":2,"TargetType":3,"Reward":11,"RewardType":0,"DayofNum":1},
 {"ID":3,"Description":"赶走2个小偷","Npc":-1,"Target":2,"TargetType":4,"Reward":12,"RewardType":0,"DayofNum":1},
 {"ID":4,"Description":"从地上捡起100个橡子","Npc":-1,"Target":100,"TargetType":5,"Reward":13,"RewardType":0,"DayofNum":1},
 {"ID":5,"Description":"点击宣传按钮5次","Npc":-1,"Target":5,"TargetType":6,"Reward":2,"RewardType":1,"DayofNum":1}
])";
    // Every counting group the notifications reach, one tier each but for 100 and 400.
    std::string achieve = R"([
 {"ID":101,"Group":100,"Description":"宣传新手","Npc":-1,"Target":2,"TargetType":0,"Reward":100,"RewardType":0},
 {"ID":102,"Group":100,"Description":"宣传达人","Npc":-1,"Target":5,"TargetType":0,"Reward":500,"RewardType":0},
 {"ID":401,"Group":400,"Description":"小财迷","Npc":-1,"Target":3,"TargetType":0,"Reward":7,"RewardType":1})";
    // Adds one row for each remaining group. The text above ends without a closing bracket, so
    // each row can begin with a comma, and the bracket follows after the loop. IDs are the group
    // plus one, 201 for group 200, which stays clear of 101, 102 and 401. A target of 1000 keeps
    // these groups unfinished in the small tests.
    for (int group : {200, 300, 500, 600, 700, 800, 900, 1000}) {
        achieve +=
            R"(,
 {"ID":)" + std::to_string(group + 1) +
            R"(,"Group":)" + std::to_string(group) +
            R"(,"Description":"成就","Npc":-1,"Target":1000,"TargetType":0,"Reward":1,"RewardType":0})";
    }
    t["Achieve"] = achieve + "]";
    return t;
}

// Turns the tables into the lookup function DataManager reads from, so no table files are needed.
inline DataManager::TableSource SourceOf(const Tables& tables) {
    // The lambda holds its own copy of the tables, so it stays valid after the argument, often a
    // temporary, is gone.
    return [tables](std::string_view path) -> std::optional<std::string> {
        // Cuts off the length of the folder prefix, so "Datas/Adorn" becomes "Adorn". The path is
        // expected to start with that prefix; the text itself is not compared.
        const auto it = tables.find(std::string(path.substr(std::string_view("Datas/").size())));
        // An unknown table is answered with no value, which differs from a table that exists but
        // is empty.
        if (it == tables.end())
            return std::nullopt;
        return it->second;
    };
}

using gametest::RecordingAudio;

// Clears the static state that would otherwise pass from one world to the next. It runs before a
// world is built and again after its engine is gone, so neither an earlier test nor a later one is
// affected.
inline void ResetUiState() {
    GameState::Reset();
    AdsPlatform::ResetForTests();
    AnalyticsManager::ResetForTests();
    UIControl::windowsList.clear();
    FrameworkInit::closeList.clear();
    // The guide is switched off so that its steps do not mix with the taps of a test.
    GuideManager::guideIndex = GuideManager::kSwitchedOff;
    GuideManager::isDoGuide = false;
    engine::Input::Reset();
}

// The engine pointer and the frame stepping come from the base class; this class adds the HUD, the
// pointer actions and the lookups.
class WindowWorld : public gametest::FrameStepper {
  public:
    static constexpr const char* kWindows = "Prefabs/UI/Windows/";

    // Tables and windows can be replaced, as the text tests do with the shipped tables. Each name
    // has to be a template under kWindows, and only the windows listed here can be found later.
    explicit WindowWorld(const Tables& tables = SmallTables(),
                         std::vector<std::string> windows = {"p_jingying", "p_sheshi",
                                                             "p_bingzhengInfor", "p_task",
                                                             "p_MainTask"}) {
        engine::Resources::SetRoot(ACORN_ASSETS_DIR);
        engine::PlayerPrefs::UseMemory();
        // The expected countdowns in the task tests start from this time: 10:00:00 leaves 14 hours
        // until midnight.
        engine::Clock::SetFixed(engine::DateTime(2024, 3, 7, 10, 0, 0));
        // The same seed before each world makes random draws repeat from run to run.
        engine::Random::InitState(7);
        engine::Screen::Set(540, 960);
        audio = std::make_shared<RecordingAudio>();
        engine::AudioBackend::Install(audio);
        PlatformSdk::Install(nullptr);
        // Comes before the engine is created, so the new HUD registers its windows in empty lists.
        ResetUiState();
        engine_ = std::make_unique<engine::Engine>();
        DataManager::Create(SourceOf(tables));
        BeanManager::Create();
        // The hospital controller's answer to a purchase (the HUD closes the windows itself).
        HandleManager::AdornBoughtHandle().Add([this](int group, int position) {
            if (const Adorn* bought = DataManager::Instance().GetAdorn(group, position))
                cameraMoves.push_back(bought->Region);
        });
        BuildHud(windows);
        StepFrames(2);  // the HUD starts and prepares its windows
    }
    ~WindowWorld() {
        // The engine goes first, while the recording audio and the fixed clock are still installed
        // for anything its objects do on the way out. Without this line it would last until the
        // base class is destroyed, after the services below have been swapped.
        engine_.reset();
        ResetUiState();
        engine::AudioBackend::Install(nullptr);
        engine::Clock::UseSystem();
    }
    // A copy would share the global state, and the purchase handler would still point at the first
    // world.
    WindowWorld(const WindowWorld&) = delete;
    WindowWorld& operator=(const WindowWorld&) = delete;

    // A press and release at the middle of an element, a frame apart.
    void Tap(const engine::GameObject& element) {
        // Only a position is taken from the element, and whatever receives the pointer there gets
        // the tap. ASSERT_NE leaves just this method, so after a failure the test goes on without
        // the tap.
        auto* rect = element.GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << element.name();
        // Brings the layout up to date, so that the bounds match changes made since the last
        // frame.
        engine::Canvas::ForceUpdateCanvases();
        const engine::Rect box = rect->screenBounds();
        const engine::Vec2 at{box.x + box.width / 2, box.y + box.height / 2};
        // Press and release go into separate steps so the input system sees both. A tap therefore
        // advances the world by two frames, and callers can check its direct effects without
        // stepping again.
        Step([at] {
            engine::Input::SetMousePosition(at);
            engine::Input::PressMouse(0);
        });
        Step([at] {
            engine::Input::SetMousePosition(at);
            engine::Input::ReleaseMouse(0);
        });
    }

    // Presses at the middle of an element, moves by `delta` canvas units over ten frames and
    // lets go.
    void Drag(const engine::GameObject& element, engine::Vec2 delta) {
        auto* rect = element.GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << element.name();
        engine::Canvas::ForceUpdateCanvases();
        const engine::Rect box = rect->screenBounds();
        const engine::Vec2 from{box.x + box.width / 2, box.y + box.height / 2};
        // The delta is in canvas units while the pointer works in screen pixels. At a scale of 0.5
        // a delta of 100 moves the pointer 50 pixels, 25 of them by the fifth frame.
        const float scale = canvas->GetComponent<engine::Canvas>()->scaleFactor();
        constexpr int kSteps = 10;
        // Runs twelve steps: 0 presses at the start, 1 to 10 move in equal parts, and 11 releases.
        // The min keeps t at 1 in the last step, so the pointer lets go where it already rests.
        for (int i = 0; i <= kSteps + 1; ++i) {
            const float t = static_cast<float>(std::min(i, kSteps)) / kSteps;
            Step([&] {
                engine::Input::SetMousePosition(
                    {from.x + delta.x * scale * t, from.y + delta.y * scale * t});
                if (i == 0)
                    engine::Input::PressMouse(0);
                if (i == kSteps + 1)
                    engine::Input::ReleaseMouse(0);
            });
        }
    }

    template <class T>
    static T& Window(const std::string& name) {
        // Also finds windows that are closed, which is how tests get hold of one before showing
        // it. An unknown name or a wrong type throws, so callers can use the reference without a
        // check.
        T* window = UIControl::GetWindow<T>(name);
        if (window == nullptr)
            throw std::runtime_error("no window " + name);
        return *window;
    }
    // Looks at the window object's own active flag. Unlike Window, it answers false for an unknown
    // name, so a misspelt one would satisfy an EXPECT_FALSE.
    static bool Open(const std::string& name) {
        WindowBase* window = UIControl::FindWindow(name);
        return window != nullptr && window->gameObject().activeSelf();
    }
    // The object at a path under a window.
    static engine::GameObject& Part(const std::string& window, const std::string& path) {
        // Throws for a path that does not exist, so a misspelt path is not mistaken for a hidden
        // part.
        engine::GameObject* part = UIControl::FindWindow(window)->gameObject().FindChild(path);
        if (part == nullptr)
            throw std::runtime_error("no " + window + "/" + path);
        return *part;
    }
    // Needs all parents to be active too, so each part of a closed window counts as not shown. A
    // check that something is hidden says little unless the window is known to be open.
    static bool Shown(const std::string& window, const std::string& path) {
        return Part(window, path).activeInHierarchy();
    }
    // Returns the text field as the game set it, not shownText(), which TextFit measures because
    // it follows the player's language.
    static std::string TextOf(const std::string& window, const std::string& path) {
        return Part(window, path).GetComponent<engine::Text>()->text;
    }

    // Texts of the tips on screen, oldest first.
    std::vector<std::string> Tips() const {
        // Destroyed tips can still hang in the tree, so they are left out, as are tips without a
        // text object.
        std::vector<std::string> texts;
        for (TipsInforControl* tip : canvas->GetComponentsInChildren<TipsInforControl>())
            if (!tip->gameObject().IsDestroyed() && tip->t_infor)
                texts.push_back(tip->t_infor->text);
        return texts;
    }
    // Reward icons flying now.
    int FlyingIcons() const {
        // Counts live icons only, so the result depends on how many frames have passed since the
        // reward: too early some have not started, too late some have landed.
        int n = 0;
        for (IconFlyControl* icon : canvas->GetComponentsInChildren<IconFlyControl>())
            n += icon->gameObject().IsDestroyed() ? 0 : 1;
        return n;
    }

    std::shared_ptr<RecordingAudio> audio;
    // Regions of the facilities bought in this world, in order. Nothing empties the list, so tests
    // compare either all of it or its size before and after.
    std::vector<int> cameraMoves;
    // The canvas and hud pointers do not own their objects. These belong to the engine and end
    // with it.
    engine::GameObject* canvas = nullptr;
    UIControl* hud = nullptr;

  private:
    // Builds the smallest tree UIControl works with: a canvas, the HUD, the panel with the windows
    // and a layer for the resource icons. The order matters, since the constructor steps the first
    // frames only after this returns and the HUD prepares its windows in them. The windows must be
    // in the panel and the fields of hud filled by then.
    void BuildHud(const std::vector<std::string>& windows) {
        canvas = engine::GameObject::Create("UICanvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* hudObject = engine::GameObject::Create("HUD", canvas);
        Stretch(*hudObject);
        engine::GameObject* panel = engine::GameObject::Create("group_panel", hudObject);
        Stretch(*panel);
        for (const std::string& name : windows)
            engine::Instantiate(kWindows + name, panel);
        engine::GameObject* layer = engine::GameObject::Create("view_resDisplay", hudObject);
        auto* layerRect = Stretch(*layer);
        hud = hudObject->AddComponent<UIControl>();
        hud->group_panel = panel;
        hud->mCanvas = canvas->GetComponent<engine::Canvas>();
        hud->view_resDisplay = layerRect;
        hud->i_money = Icon(*layer, "i_money", {-420, 860});
        hud->i_prestige = Icon(*layer, "i_prestige", {-60, 860});
        // Created without a parent, so it stands beside the canvas and not inside it.
        engine::GameObject::Create("CoinThrower")->AddComponent<CoinThrower>();
    }
    // Anchors at the parent's opposite corners with no extra size make the object exactly as large
    // as its parent, whatever the screen size.
    static engine::RectTransform* Stretch(engine::GameObject& object) {
        auto* rect = object.AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        return rect;
    }
    // A fixed 80 by 80 image placed by its offset, which gives the HUD real objects for its money
    // and prestige icons.
    static engine::Image* Icon(engine::GameObject& parent, const std::string& name,
                               engine::Vec2 at) {
        engine::GameObject* object = engine::GameObject::Create(name, &parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSize({80, 80});
        rect->SetAnchoredPosition(at);
        return object->AddComponent<engine::Image>();
    }
};

}  // namespace windowtest
