#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"

namespace engine {
class GameObject;
class InputField;
class Slider;
class Text;
class UiAnimation;
}  // namespace engine

// The developer panel of the hospital, there only with the tuning flag isDebug (--debug): play
// time, acorns earned and spent since installation, the game speed, and acorns or prestige on
// demand. Its parts are found by name under its object.
class DebugManager : public engine::Component {
  public:
    static inline engine::Ref<DebugManager> Instance;

    engine::Ref<engine::GameObject> bt_debug;
    engine::Ref<engine::GameObject> p_debug;
    engine::Ref<engine::UiAnimation> animation;
    std::string anim_show = "UI Show";
    std::string anim_close = "UI Close";
    float deltaTime = 0;
    static inline engine::TimeSpan Analytics_PlayingTime;
    engine::Ref<engine::Text> t_Analytics_PlayingTime;
    engine::Ref<engine::Text> t_Analytics_MoneyEarning;
    engine::Ref<engine::Text> t_Analytics_MoneyExpend;
    engine::Ref<engine::Text> t_gameTime;
    engine::Ref<engine::InputField> if_money;
    engine::Ref<engine::InputField> if_prestige;
    engine::Ref<engine::Slider> gameSpeed;
    int GameTimeScale = 1;

    static constexpr const char* kFirstEnterKey = "DebugFirstEnter";
    static constexpr const char* kPlayingTimeKey = "Analytics_PlayingTime";
    static constexpr const char* kEarningKey = "Analytics_MoneyEarning";
    static constexpr const char* kExpendKey = "Analytics_MoneyExpend";
    static constexpr int kBurstIcons = 10;
    // What one tap of the add button may add of each; more would leave the HUD counters behind.
    static constexpr int64_t kMaxAdd = 1000000000;
    static constexpr const char* kBadNumberTip = "请输入1到1000000000之间的整数";

    // The field's text as an amount to add: a whole number from 1 to kMaxAdd, nothing else.
    static std::optional<int64_t> ParseAmount(const std::string& text);
    // Hours, minutes and seconds of the span, two digits each, with their units.
    static std::string PlayingTimeText(engine::TimeSpan span);

    void Click_ShowDebugPanel();
    void Click_Close();
    void OnChangeGameSpeedValue(float value);
    void Click_ConfirmAddRes();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void FindParts();
    void AddWholeSeconds();
    void ShowPlayingTime();
};
