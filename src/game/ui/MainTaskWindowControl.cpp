/*
 * Presents the current main task and offers either its reward or a shortcut to where it is done.
 * Initialize finds the parts and wires the buttons, and Show fills the window through RefreshInfo,
 * which keeps the task and its record in members. The claim button runs the claim and refreshes
 * for the task that is current afterwards; the goto button reads the target of the stored task and
 * opens the matching window.
 */
#include "game/ui/MainTaskWindowControl.h"

#include <optional>
#include <sstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actions/ClaimMainTask.h"
#include "game/config/DataManager.h"
#include "game/economy/CoinThrower.h"
#include "game/framework/HandleManager.h"
#include "game/framework/NumberText.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/save/TaskType.h"
#include "game/ui/BingZhengWindowControl.h"
#include "game/ui/SheShiWindowControl.h"
#include "game/ui/UIControl.h"
#include "game/ui/UiParts.h"

REGISTER_COMPONENT(MainTaskWindowControl) {
    type.Field("Icon", &MainTaskWindowControl::Icon);
}

namespace {
// The numbers of a target text such as "100,2"; parsing stops at the first part that is not
// a number.
std::vector<int> Numbers(const std::string& text) {
    std::vector<int> numbers;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        try {
            // std::stoi stops at the first character that is not a digit, so "2x" counts as 2. An
            // empty part or a number too large for int throws, which ends the list but keeps the
            // numbers before it.
            numbers.push_back(std::stoi(part));
        } catch (const std::exception&) {
            break;
        }
    }
    return numbers;
}

int ParseType(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return -1;
    }
}
}  // namespace

void MainTaskWindowControl::FindParts() {
    const engine::GameObject& root = gameObject();
    getBtn = &UiParts::Get<engine::Button>(root, "i_back/GetBtn");
    gotoBtn = &UiParts::Get<engine::Button>(root, "i_back/GotoBtn");
    titleTxt = &UiParts::Get<engine::Text>(root, "i_back/TitleTxt");
    infoTxt = &UiParts::Get<engine::Text>(root, "i_back/i_image/InfoTxt");
    awardNumTxt = &UiParts::Get<engine::Text>(root, "i_back/AwardInfoTxt/Item/AwardNumTxt");
    awardIconImg = &UiParts::Get<engine::Image>(root, "i_back/AwardInfoTxt/Item/AwardIconImg");
    progressInfo = &UiParts::Child(root, "i_back/ProgressInfo");
    progressBar = &UiParts::Get<engine::Image>(root, "i_back/ProgressInfo/progressbg/progress");
    progressTxt = &UiParts::Get<engine::Text>(root, "i_back/ProgressInfo/t_progress");
}

// The listeners are added without a guard, so a second run would make one tap claim or jump twice.
void MainTaskWindowControl::Initialize() {
    FindParts();
    const engine::Ref<MainTaskWindowControl> self(this);
    getBtn->onClick.AddListener([self] {
        if (self)
            self->OnGetAward();
    });
    gotoBtn->onClick.AddListener([self] {
        if (self)
            self->OnGotoTarget();
    });
}

void MainTaskWindowControl::Show() {
    WindowBase::Show();
    RefreshInfo();
}

void MainTaskWindowControl::RefreshInfo() {
    const BeanManager& beans = BeanManager::Instance();
    const int current = beans.GetCurrentMainTask();
    // With no valid current task the window keeps what it showed before, and the members still
    // hold that earlier task.
    if (current < 0 || static_cast<size_t>(current) >= DataManager::Instance().MainTasks().size())
        return;
    _currentTaskID = current;
    _taskBean = beans.GetMainTaskBean(current);
    _taskData = DataManager::Instance().GetMainTask(current);
    // Exactly one of the two buttons shows: goto while the task is open, claim once it is
    // finished.
    gotoBtn->gameObject().SetActive(!_taskBean.Finised);
    getBtn->gameObject().SetActive(_taskBean.Finised);
    titleTxt->SetText(_taskData.Tag);
    infoTxt->SetText(_taskData.Description);
    awardNumTxt->SetText(MyTools::ShortNumber(_taskData.Reward));
    const std::optional<MainTaskCount> count = beans.CurrentMainTaskCount();
    // Tasks without a count hide the whole progress block, so its old bar and text don't matter.
    progressInfo->SetActive(count.has_value());
    if (count) {
        // Cast before dividing, since an integer division would give 0 until the target is
        // reached; 3 of 10 fills the bar to 0.3.
        progressBar->SetFillAmount(static_cast<float>(count->value) /
                                   static_cast<float>(count->target));
        progressTxt->SetText(count->Text());
    }
    // A reward type outside the picture list keeps the picture already there.
    if (_taskData.RewardType >= 0 && static_cast<size_t>(_taskData.RewardType) < Icon.size())
        awardIconImg->SetSprite(Icon[static_cast<size_t>(_taskData.RewardType)]);
}

void MainTaskWindowControl::OnGetAward() {
    const BeanManager& beans = BeanManager::Instance();
    ClaimMainTask claim;
    // A refused claim closes the window with no burst and no count.
    if (claim.Run() != Refusal::none) {
        Close();
        return;
    }
    ++RunState::Instance().windows.mainTaskClaims;
    if (CoinThrower::Instance) {
        // Started before RefreshInfo, while the claim button the icons fly from is still shown.
        // The reward comes from the claim itself, as the task on display is about to be replaced.
        CoinThrower::Instance->CreateIconFly(static_cast<FlyResType>(claim.Reward().rewardType),
                                             UiParts::CanvasPoint(*getBtn), true, kBurstIcons);
    }
    RefreshInfo();
    // The current task is read again after the claim. The window stays open if that one is
    // finished too, so finished tasks can be claimed one after another; otherwise it closes.
    if (!beans.GetMainTaskFinish(beans.GetCurrentMainTask()))
        Close();
}

// Works from the task stored by RefreshInfo. A known type closes this window even when its target
// can't be found or its text holds too few numbers.
void MainTaskWindowControl::OnGotoTarget() {
    const BeanManager& beans = BeanManager::Instance();
    const DataManager& data = DataManager::Instance();
    const std::vector<int> target = Numbers(_taskData.Finished);
    switch (ParseType(_taskData.FinishedType)) {
        case static_cast<int>(TaskType::ADORN):
            // Two numbers are needed, the group and the level: "100,2" opens level 2 of group 100.
            if (target.size() >= 2) {
                const Adorn* level = data.GetAdorn(target[0], target[1]);
                auto* window = UIControl::GetWindow<SheShiWindowControl>("p_sheshi");
                if (level != nullptr && window != nullptr)
                    window->ShowWindow(*level, beans.GetAdornBean(target[0]));
            }
            break;
        case static_cast<int>(TaskType::ILLNESS):
            // The first number alone picks the illness, and its whole level list goes to the
            // window.
            if (!target.empty()) {
                const std::vector<Illness>* levels = data.GetIllness(target[0]);
                auto* window = UIControl::GetWindow<BingZhengWindowControl>("p_bingzhengInfor");
                if (levels != nullptr && window != nullptr)
                    window->ShowWindow(*levels, beans.GetIllnessBean(target[0]));
            }
            break;
        case static_cast<int>(TaskType::PINGJIA):
            UIControl::ShowTips(kPrestigeTip);
            break;
        // These types have no window to open, so the button just closes this one.
        case static_cast<int>(TaskType::MIN):
        case static_cast<int>(TaskType::ADVERTISE):
        case static_cast<int>(TaskType::EMPLOYEE):
        case static_cast<int>(TaskType::ADVERTISEX15):
        case static_cast<int>(TaskType::UNLOCKNEWSCENE):
        case static_cast<int>(TaskType::H):
        case static_cast<int>(TaskType::MAX):
            break;
        default:
            return;  // not a task type: the window stays
    }
    Close();
}
