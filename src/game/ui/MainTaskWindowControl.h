#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/config/MainTask.h"
#include "game/save/MainTaskBean.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The main task window "p_MainTask": the current step of the main task chain with its reward,
// the claim, and a way to the window where the step is done.
//
//   UIControl::FindWindow("p_MainTask")->Show();
class MainTaskWindowControl : public WindowBase {
  public:
    static constexpr int kBurstIcons = 10;
    static constexpr const char* kPrestigeTip = "升级,建造设施等可提高评价";

    std::vector<std::string> Icon;  // reward pictures by reward type
    engine::Ref<engine::Button> getBtn;
    engine::Ref<engine::Button> gotoBtn;
    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> infoTxt;
    engine::Ref<engine::Text> awardNumTxt;
    engine::Ref<engine::Image> awardIconImg;
    engine::Ref<engine::GameObject> progressInfo;  // bar and count of a task that counts
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> progressTxt;
    int _currentTaskID = -1;
    MainTaskBean _taskBean;
    MainTask _taskData;

    void RefreshInfo();
    void OnGetAward();
    void OnGotoTarget();

    void Initialize() override;
    void Show() override;

  private:
    void FindParts();
};
