#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

// The HUD's menu buttons, told apart by their object's name:
// - "bt_xuanchuan" (publicity): every tap fills the ring; every ClickNum-th tap brings a patient;
// - "bt_xc15" (long publicity, paid by an advert): 15 patients at ClickNum taps a second, both
//   buttons locked and greyed meanwhile, then locked with a countdown until the cooldown ends;
// - "bt_menu", "bt_mainTask", "bt_task": open the management, main task and task windows; the
//   two task buttons show their attention or done mark.
//
//   MenuButton::Find("bt_xc15")->OnAdvertiseClickX15();   // the advert was watched
class MenuButton : public engine::Component {
  public:
    static constexpr const char* kPublicity = "bt_xuanchuan";
    static constexpr const char* kCampaign = "bt_xc15";
    static constexpr const char* kMenu = "bt_menu";
    static constexpr const char* kMainTask = "bt_mainTask";
    static constexpr const char* kTask = "bt_task";
    static constexpr int kCampaignPatients = 15;
    static constexpr const char* kQueueFullTip = "病人已经满啦!";
    static constexpr const char* kAllMainTasksDoneTip = "主线任务已全部完成";
    // The tutorial step at which the long publicity runs without an advert.
    static constexpr int kCampaignGuideStep = 45;

    // Buttons by object name; the first live registration of a name stays.
    static inline std::map<std::string, engine::Ref<MenuButton>> Instance;
    // Patients the running campaign still brings.
    static inline int AutoTotalNum = 0;

    engine::Ref<engine::Button> button;
    float ClickNum = 8;
    float Clicked = 0;
    engine::Ref<engine::Image> ClickProgress;
    engine::Ref<engine::GameObject> ClickProgressBg;
    engine::Ref<engine::SkeletonGraphic> AdvertiseClickFinishEffect;
    engine::Ref<engine::Text> t_CDTimeTxt;
    engine::DateTime CDTime;
    std::array<std::string, 4> AdvertiseSkin = {"chuandan", "zhaopai", "dianshi", "wangluo"};
    engine::Ref<engine::GameObject> i_mark;
    engine::Ref<engine::GameObject> i_done;
    engine::Ref<engine::Text> t_progress;  // the main task's count ("8/16"), when it counts

    // The live button of that name, or null.
    static MenuButton* Find(const std::string& name);

    void ButtonClick();
    void OnAdvertiseClick();
    void OnAdvertiseClickX15();
    void OnAdvertiseClickX15AdsPanel();
    void UpdateUI();
    // Shows the current main task's count on t_progress; hidden when it does not count.
    void ShowMainTaskCount();

    // The cooldown text of a remaining time: minutes and seconds, "03:00".
    static std::string CooldownText(engine::TimeSpan remaining);

    void Awake() override;
    void Update() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine AutoClickAdvertise();
    engine::Routine AdvertiseTimerCD();
    static void SetLocked(MenuButton& target, bool locked);
    static bool WaitingQueueFull();
    void OpenWindow(const std::string& name);

    int hudModifyId_ = 0;
    // What the shown count was worked out from: it is worked out again only when that moved.
    struct CountSource {
        int task = -1;
        int progress = 0;
        bool finished = false;
        bool operator==(const CountSource&) const = default;
    };
    std::optional<CountSource> countShownFor_;
    bool countShown_ = false;
    std::string countText_;
};
