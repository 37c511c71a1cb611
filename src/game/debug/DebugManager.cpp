/*
 * Counts play time and drives a panel that shows statistics, sets the game speed and adds
 * resources. Awake finds the parts and wires the buttons, so it must run before Start, which reads
 * the saved time and hooks up the slider. Update gathers frame time in deltaTime and moves it into
 * the static total while the panel is shown; OnDestroy moves the remainder and saves the total.
 * Parts may be absent, so their uses test for null.
 */
#include "game/debug/DebugManager.h"

#include <charconv>
#include <cstdio>
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "game/audio/MusicControl.h"
#include "game/audio/SoundName.h"
#include "game/boot/FrameworkInit.h"
#include "game/config/DataManager.h"
#include "game/economy/CoinThrower.h"
#include "game/framework/FlyResType.h"
#include "game/framework/LanguageMananger.h"
#include "game/framework/Utils.h"
#include "game/framework/ViewTools.h"
#include "game/save/BeanManager.h"
#include "game/save/SaveReader.h"
#include "game/ui/UIControl.h"
#include "game/ui/UiParts.h"

// Nothing is bound here; FindParts looks the parts up by path.
REGISTER_COMPONENT(DebugManager) {}

namespace {
// Rich text tags: a colour opened by either of these has to be closed with kEnd.
constexpr const char* kGreen = "<color=#77AD06>";
constexpr const char* kRed = "<color=#AC0D33>";
constexpr const char* kEnd = "</color>";

std::string Label(const char* chinese) {
    return LanguageMananger::Tr(chinese);
}
}  // namespace

// from_chars takes no leading spaces or plus sign and reports an error for empty text and for
// overflow. Stopping early is refused too: "12a" parses as 12, but `at` is then not the end.
std::optional<int64_t> DebugManager::ParseAmount(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || value < 1 || value > kMaxAdd)
        return std::nullopt;
    return value;
}

// Hours are the whole span, not the hour of a day, so 90000 seconds start with 25. The width of
// two is a minimum: 3725 seconds give 01, 02 and 05, while 100 hours keep all three digits.
std::string DebugManager::PlayingTimeText(engine::TimeSpan span) {
    const int64_t hours = span.WholeHours();
    char digits[64];
    std::snprintf(digits, sizeof digits, "%02lld", static_cast<long long>(hours));
    std::string out = digits;
    out += Label("时:");
    std::snprintf(digits, sizeof digits, "%02d", span.Minutes());
    out += digits;
    out += Label("分:");
    std::snprintf(digits, sizeof digits, "%02d", span.Seconds());
    out += digits;
    out += Label("秒");
    return out;
}

void DebugManager::Awake() {
    Instance = this;
    FindParts();
}

// A part that is not found leaves its reference empty. The three buttons are only needed for their
// listeners, so they are not stored in fields.
void DebugManager::FindParts() {
    const engine::Transform* root = &transform();
    if (engine::Transform* at = root->Find("bt_debug"))
        bt_debug = &at->gameObject();
    if (engine::Transform* at = root->Find("p_debug"))
        p_debug = &at->gameObject();
    t_Analytics_PlayingTime =
        Utils::Find<engine::Text>(root, "p_debug/i_back/t_Analytics_PlayingTime");
    t_Analytics_MoneyEarning =
        Utils::Find<engine::Text>(root, "p_debug/i_back/t_Analytics_MoneyEarning");
    t_Analytics_MoneyExpend =
        Utils::Find<engine::Text>(root, "p_debug/i_back/t_Analytics_MoneyExpend");
    t_gameTime = Utils::Find<engine::Text>(root, "p_debug/i_back/t_gameTime");
    if_money = Utils::Find<engine::InputField>(root, "p_debug/i_back/if_money");
    if_prestige = Utils::Find<engine::InputField>(root, "p_debug/i_back/if_prestige");
    gameSpeed = Utils::Find<engine::Slider>(root, "p_debug/i_back/gameSpeed");
    if (auto* open = Utils::Find<engine::Button>(root, "bt_debug"))
        open->onClick.AddListener([this] { Click_ShowDebugPanel(); });
    if (auto* close = Utils::Find<engine::Button>(root, "p_debug/i_back/bt_close"))
        close->onClick.AddListener([this] { Click_Close(); });
    if (auto* add = Utils::Find<engine::Button>(root, "p_debug/i_back/bt_confirm"))
        add->onClick.AddListener([this] { Click_ConfirmAddRes(); });
}

void DebugManager::Start() {
    animation = p_debug ? p_debug->GetComponent<engine::UiAnimation>() : nullptr;
    // Only the opening button follows the tuning flag; the time is counted and saved either way.
    if (bt_debug)
        bt_debug->SetActive(DataManager::GameSettings().isDebug);
    if (p_debug)
        p_debug->SetActive(false);
    // The flag is 0 until the first run has set it; later runs take the other branch and read the
    // saved seconds.
    if (SaveReader::ReadInt(kFirstEnterKey, 0) != 0) {
        // Beyond a hundred years is damage too; it would overflow the time span.
        constexpr int64_t kMaxSeconds = int64_t{100} * 366 * 24 * 3600;
        Analytics_PlayingTime = engine::TimeSpan::FromSeconds(
            SaveReader::ReadInt64(kPlayingTimeKey, 0, 0, kMaxSeconds));
    } else {
        engine::PlayerPrefs::SetInt(kFirstEnterKey, 1);
        Analytics_PlayingTime = engine::TimeSpan::Zero();
        // The seconds are stored as text, as OnDestroy does, and read back with ReadInt64; all
        // three places have to keep to one format.
        engine::PlayerPrefs::SetString(kPlayingTimeKey, "0");
    }
    GameTimeScale = static_cast<int>(engine::Time::timeScale());
    if (gameSpeed) {
        // Setting the value without notifying leaves the engine's time scale alone until the
        // slider is really moved.
        gameSpeed->SetValueWithoutNotify(static_cast<float>(GameTimeScale));
        gameSpeed->onValueChanged.AddListener([this](float v) { OnChangeGameSpeedValue(v); });
    }
}

// Leaves deltaTime as it is: callers wait for at least one second and clear the counter
// afterwards, or the same seconds would be added twice.
void DebugManager::AddWholeSeconds() {
    const auto whole = static_cast<int64_t>(deltaTime);
    Analytics_PlayingTime = Analytics_PlayingTime + engine::TimeSpan::FromSeconds(whole);
}

void DebugManager::ShowPlayingTime() {
    if (t_Analytics_PlayingTime) {
        t_Analytics_PlayingTime->SetText(Label("游玩时间:") + kGreen +
                                         PlayingTimeText(Analytics_PlayingTime) + kEnd);
    }
}

// The counter also runs while the panel is hidden. Forty seconds spent with it closed stay in
// deltaTime and reach the total in the first Update after it opens.
void DebugManager::Update() {
    deltaTime += engine::Time::deltaTime();
    if (p_debug && p_debug->activeSelf() && deltaTime >= 1) {
        AddWholeSeconds();
        ShowPlayingTime();
        deltaTime = 0;
    }
}

// Time gathered while the panel was hidden is still only in deltaTime, so it has to be added
// before the total is written.
void DebugManager::OnDestroy() {
    deltaTime += engine::Time::deltaTime();
    if (deltaTime >= 1)
        AddWholeSeconds();
    deltaTime = 0;
    // The store may already be closed when the object goes; the total is then not written.
    if (engine::PlayerPrefs::IsOpen()) {
        engine::PlayerPrefs::SetString(kPlayingTimeKey,
                                       std::to_string(Analytics_PlayingTime.WholeSeconds()));
    }
    // Another panel may have taken over Instance in its Awake; only the current holder clears it.
    if (Instance.get() == this)
        Instance = nullptr;
}

void DebugManager::Click_ShowDebugPanel() {
    MusicControl::Instance().playSound(SoundName::ui_click);
    if (!p_debug)
        return;
    p_debug->SetActive(true);
    if (animation)
        animation->Play(anim_show);
    // Registers the panel on the back-key stack, so that the back key ends in the same Click_Close
    // as the close button.
    FrameworkInit::closeList.push_back(
        std::make_shared<CloseFunc>(p_debug.get(), [this] { Click_Close(); }));
    ShowPlayingTime();
    // Earnings and spending are read from the save here only; they do not change while the panel
    // stays open.
    if (t_Analytics_MoneyEarning) {
        t_Analytics_MoneyEarning->SetText(
            Label("总收入:") + kGreen + std::to_string(SaveReader::ReadInt(kEarningKey, 0)) + kEnd);
    }
    if (t_Analytics_MoneyExpend) {
        t_Analytics_MoneyExpend->SetText(Label("总支出:") + kRed +
                                         std::to_string(SaveReader::ReadInt(kExpendKey, 0)) + kEnd);
    }
    if (t_gameTime)
        t_gameTime->SetText(Label("游戏当前运行速度:") + std::to_string(GameTimeScale));
}

// The panel is not deactivated here; the CloseView coroutine is given the animation and the panel
// to carry on with the closing.
void DebugManager::Click_Close() {
    MusicControl::Instance().playSound(SoundName::ui_click);
    if (animation)
        animation->Play(anim_close);
    StartCoroutine(MyTools::CloseView(animation, p_debug));
}

void DebugManager::OnChangeGameSpeedValue(float value) {
    // Speeds are whole numbers: 2.9 becomes 2, and anything from 0 up to but not including 1
    // becomes 0. The engine and the text both take the truncated value.
    GameTimeScale = static_cast<int>(value);
    engine::Time::SetTimeScale(static_cast<float>(GameTimeScale));
    if (t_gameTime)
        t_gameTime->SetText(Label("游戏当前运行速度:") + std::to_string(GameTimeScale));
}

// ParseAmount gives nothing for an empty field as well as for a bad one, so emptiness is tested
// apart. "500" with an empty prestige field adds 500 silver; "500" with "abc" shows the tip and
// adds nothing.
void DebugManager::Click_ConfirmAddRes() {
    MusicControl::Instance().playSound(SoundName::ui_click);
    const std::string money = if_money ? if_money->text() : "";
    const std::string prestige = if_prestige ? if_prestige->text() : "";
    const auto moneyAmount = ParseAmount(money);
    const auto prestigeAmount = ParseAmount(prestige);
    // Both fields are checked before anything is added.
    if ((!money.empty() && !moneyAmount) || (!prestige.empty() && !prestigeAmount)) {
        if (UIControl::Instance)
            UIControl::Instance->ShowTips(LanguageMananger::Tr(kBadNumberTip));
        // The texts stay in the fields, so a wrong number can be corrected.
        return;
    }
    BeanManager& beans = BeanManager::Instance();
    if (moneyAmount) {
        beans.AddPlayerSilver(*moneyAmount);
        // The flying icons are only for show, starting at the input field; the amount has been
        // added already, with or without them.
        if (CoinThrower::Instance && if_money)
            CoinThrower::Instance->CreateIconFly(
                FlyResType::silver, UiParts::CanvasPoint(*if_money), true, kBurstIcons);
    }
    if (prestigeAmount) {
        beans.AddPlayerPrestige(*prestigeAmount);
        if (CoinThrower::Instance && if_prestige)
            CoinThrower::Instance->CreateIconFly(
                FlyResType::prestige, UiParts::CanvasPoint(*if_prestige), true, kBurstIcons);
    }
    // Clearing the fields keeps a second tap on the button from adding the same amounts again.
    if (if_money)
        if_money->SetText("");
    if (if_prestige)
        if_prestige->SetText("");
}
