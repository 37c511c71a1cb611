/*
 * One component serves all the HUD's menu buttons and picks its behaviour by comparing its
 * object's name. Taps on the publicity button fill a ring in OnAdvertiseClick; a full ring spawns
 * a guest and takes one off the static AutoTotalNum. The long publicity button spawns nobody
 * itself: one coroutine taps the publicity button, found through Instance, until AutoTotalNum runs
 * out, while a second shows the countdown and unlocks the button once both are over. The task
 * buttons refresh their marks through a HUD subscription, and the task count is checked every
 * frame.
 */
#include "game/ui/MenuButton.h"

#include <cstdio>
#include <optional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/skeletal/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicControl.h"
#include "game/audio/SfxManager.h"
#include "game/config/DataManager.h"
#include "game/floor/GuestManager.h"
#include "game/floor/GuestQueue.h"
#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/framework/Utils.h"
#include "game/framework/ViewTools.h"
#include "game/platform/AdsType.h"
#include "game/platform/AnalyticsManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"
#include "game/tasks/AchieveManager.h"
#include "game/ui/AdsWindowControl.h"
#include "game/ui/UIControl.h"
#include "game/ui/WindowBase.h"

REGISTER_COMPONENT(MenuButton) {
    type.Field("ClickNum", &MenuButton::ClickNum)
        .Field("i_mark", &MenuButton::i_mark)
        .Field("i_done", &MenuButton::i_done);
}

namespace {
constexpr const char* kProgressPath = "i_progressBack/i_progress";
constexpr const char* kFinishEffect = "fx_clickfinish";
constexpr const char* kTimerText = "t_timer";
constexpr const char* kFinishAnimation = "animation";
}  // namespace

// OnDestroy does not erase the map entry, so a key that is present may still hold a null Ref;
// Awake overwrites such an entry.
MenuButton* MenuButton::Find(const std::string& name) {
    const auto it = Instance.find(name);
    return it != Instance.end() ? it->second.get() : nullptr;
}

void MenuButton::Awake() {
    const std::string& own = gameObject().name();
    if (Find(own) == nullptr)
        Instance[own] = this;

    button = GetComponent<engine::Button>();
    ClickProgress = Utils::Find<engine::Image>(&transform(), kProgressPath);
    if (ClickProgress)
        ClickProgressBg = ClickProgress->gameObject().parent();
    // The effect stays inactive until a ring fills; OnAdvertiseClick switches it on.
    if (engine::GameObject* effect = gameObject().FindChild(kFinishEffect)) {
        AdvertiseClickFinishEffect = effect->GetComponent<engine::SkeletonGraphic>();
        effect->SetActive(false);
    }
    // A mark already set through the registered fields wins; the lookup by name only fills a gap.
    if (!i_mark)
        i_mark = gameObject().FindChild("i_mark");
    if (!i_done)
        i_done = gameObject().FindChild("i_done");
    if (engine::GameObject* progress = gameObject().FindChild("t_progress"))
        t_progress = progress->GetComponent<engine::Text>();
    if (engine::GameObject* timer = gameObject().FindChild(kTimerText)) {
        t_CDTimeTxt = timer->GetComponent<engine::Text>();
        timer->SetActive(false);
    }
    if (button) {
        button->onClick.AddListener([self = engine::Ref<MenuButton>(this)] {
            if (self)
                self->ButtonClick();
        });
    }
    // UpdateUI runs once at the end so the marks are right before the first notification. The
    // subscription is held until OnDestroy, not until the button is disabled, because UpdateUI may
    // hide this very object and a later refresh has to be able to show it again.
    if (own == kMainTask || own == kTask) {
        hudModifyId_ = HandleManager::SubscribeHUDModify([self = engine::Ref<MenuButton>(this)] {
            if (self)
                self->UpdateUI();
        });
        UpdateUI();
    }
}

void MenuButton::Start() {
    // Taps that came before Start have already shown the ring, so it is hidden only while empty.
    if (Clicked == 0 && ClickProgressBg)
        ClickProgressBg->SetActive(false);
}

void MenuButton::OnDestroy() {
    if (hudModifyId_ != 0)
        HandleManager::UnsubscribeHUDModify(hudModifyId_);
    hudModifyId_ = 0;
}

// A missing guest manager or queue counts as not full, so the press goes ahead.
bool MenuButton::WaitingQueueFull() {
    GuestManager* guests = GuestManager::Instance.get();
    return guests != nullptr && guests->guestQueue && guests->guestQueue->IsQueueFull();
}

void MenuButton::OpenWindow(const std::string& name) {
    if (WindowBase* window = UIControl::FindWindow(name))
        window->Show();
}

void MenuButton::ButtonClick() {
    const std::string& own = gameObject().name();
    if (own == kCampaign) {
        if (WaitingQueueFull()) {
            UIControl::ShowTips(kQueueFullTip);
            // The tutorial asked for this press: a full hall must not keep it waiting.
            GuideManager::NextStepGuide();
        } else if (GuideManager::guideIndex == kCampaignGuideStep) {
            OnAdvertiseClickX15();
            GuideManager::NextStepGuide();
        } else {
            OnAdvertiseClickX15AdsPanel();
        }
    } else if (own == kPublicity) {
        // The return comes before the notification and the tap counter, so a press refused for a
        // full queue is not counted and does not fill the ring.
        if (WaitingQueueFull()) {
            UIControl::ShowTips(kQueueFullTip);
            GuideManager::NextStepGuide();
            return;
        }
        HandleManager::OnNotify(Notify::ClickAdvertise);
        ++RunState::Instance().publicity.taps;
        OnAdvertiseClick();
        GuideManager::NextStepGuide();
    } else if (own == kMenu) {
        OpenWindow("p_jingying");
        GuideManager::NextStepGuide();
    } else if (own == kMainTask) {
        const auto taskCount = static_cast<int>(DataManager::Instance().MainTasks().size());
        // The current task is an index: with 20 tasks 0 to 19 are playable, and 20 means that all
        // are done.
        if (BeanManager::Instance().GetCurrentMainTask() >= taskCount) {
            UIControl::ShowTips(kAllMainTasksDoneTip);
            return;
        }
        AnalyticsManager::Instance().OnAnalytcsEvents(AnalyticsType::ui_click_guide);
        OpenWindow("p_MainTask");
        GuideManager::NextStepGuide();
    } else if (own == kTask) {
        OpenWindow("p_task");
    }
}

void MenuButton::OnAdvertiseClick() {
    if (!ClickProgress)
        return;
    if (ClickProgressBg)
        ClickProgressBg->SetActive(true);
    // Both values are floats, so the division gives a real fraction: with ClickNum 8 the third tap
    // fills 3 / 8 = 0.375 of the ring, and the eighth goes on to bring a guest.
    Clicked += 1;
    ClickProgress->SetFillAmount(Clicked / ClickNum);
    if (Clicked < ClickNum)
        return;
    // Rings filled by hand count down too and can take this below zero. That does no harm, as the
    // readers test for zero or less and a campaign sets the number anew.
    AutoTotalNum -= 1;
    ClickProgress->SetFillAmount(1);
    if (ClickProgressBg)
        ClickProgressBg->SetActive(false);
    Clicked = 0;
    if (AdvertiseClickFinishEffect) {
        engine::SkeletonGraphic& effect = *AdvertiseClickFinishEffect;
        // The object must be active before the animation starts, since Awake switched it off. The
        // final false plays the animation once instead of looping it.
        effect.gameObject().SetActive(true);
        if (effect.IsValid()) {
            effect.SetSkin(AdvertiseSkin[0]);
            effect.Rebuild();
            effect.SetAnimation(0, kFinishAnimation, false);
        }
    }
    // The queue is tested in ButtonClick, not here, so a running campaign keeps calling SpawnGuest
    // even if the queue fills up meanwhile.
    if (GuestManager::Instance) {
        GuestManager::Instance->SpawnGuest();
        ++RunState::Instance().publicity.patients;
    }
    MusicControl::Instance().playSound(SoundName::ui_publicity);
}

void MenuButton::SetLocked(MenuButton& target, bool locked) {
    if (target.button)
        target.button->SetInteractable(!locked);
    MyTools::SetUITargetToGray(target.gameObject(), locked);
}

// CDTime is set before the coroutines start because the timer measures against it. The tapping
// coroutine goes first, as it sets AutoTotalNum, on which the timer waits before unlocking.
void MenuButton::OnAdvertiseClickX15() {
    ++RunState::Instance().publicity.campaigns;
    SetLocked(*this, true);
    CDTime = engine::Clock::Now().AddSeconds(DataManager::GameSettings().AdvertiseCDTime);
    if (SfxManager::Instance)
        SfxManager::Instance->ShowXuanChuan(true);
    StartCoroutine(AutoClickAdvertise());
    StartCoroutine(AdvertiseTimerCD());
}

// Nothing is locked or started here; OnAdvertiseClickX15 does that.
void MenuButton::OnAdvertiseClickX15AdsPanel() {
    if (auto* ads = UIControl::GetWindow<AdsWindowControl>("p_ads"))
        ads->ShowAds(AdsType::xuanchuan15, this);
}

engine::Routine MenuButton::AutoClickAdvertise() {
    AutoTotalNum = kCampaignPatients;
    // The publicity button is locked so that hand taps do not mix with the automatic ones in the
    // same ring.
    engine::Ref<MenuButton> publicity = Find(kPublicity);
    if (publicity)
        SetLocked(*publicity, true);
    // The pace comes from this button's ClickNum, the ring's size from the publicity button's.
    // With 8 for both, a tap comes every 0.125 s, a patient about every second, and 15 patients
    // need 120 taps. A ring already at 3 saves three of them.
    const float wait = 1.0f / ClickNum;
    while (true) {
        if (AutoTotalNum <= 0) {
            AutoTotalNum = 0;
            if (publicity)
                SetLocked(*publicity, false);
            if (SfxManager::Instance)
                SfxManager::Instance->ShowXuanChuan(false);
            co_return;
        }
        // This calls OnAdvertiseClick directly, so automatic taps raise no ClickAdvertise
        // notification, do not count as player taps and do not advance the tutorial.
        if (publicity)
            publicity->OnAdvertiseClick();
        else
            AutoTotalNum = 0;  // nothing to tap: the campaign cannot go on
        co_await engine::WaitForSeconds(wait);
    }
}

engine::Routine MenuButton::AdvertiseTimerCD() {
    if (t_CDTimeTxt)
        t_CDTimeTxt->gameObject().SetActive(true);
    while (true) {
        // The rest is worked out from the clock each frame instead of being summed up, so uneven
        // frames cause no drift.
        const engine::TimeSpan remaining = CDTime - engine::Clock::Now();
        if (remaining <= engine::TimeSpan::Zero())
            break;
        if (t_CDTimeTxt)
            t_CDTimeTxt->SetText(CooldownText(remaining));
        co_await engine::WaitForEndOfFrame();
    }
    if (t_CDTimeTxt)
        t_CDTimeTxt->gameObject().SetActive(false);
    // A cooldown shorter than the campaign, say 10 s against about 15 s of tapping, ends first.
    // The countdown is then hidden, but the button stays locked until the last patient has been
    // brought.
    while (AutoTotalNum > 0)
        co_await engine::WaitForEndOfFrame();
    SetLocked(*this, false);
}

std::string MenuButton::CooldownText(engine::TimeSpan remaining) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", remaining.Minutes(), remaining.Seconds());
    return text;
}

void MenuButton::UpdateUI() {
    const std::string& own = gameObject().name();
    bool done = false;
    if (own == kMainTask) {
        const BeanManager& beans = BeanManager::Instance();
        const auto taskCount = static_cast<int>(DataManager::Instance().MainTasks().size());
        // Past the last task the button hides itself, and the && below keeps the finished state
        // from being asked for an index beyond the list.
        const bool remaining = beans.GetCurrentMainTask() < taskCount;
        done = remaining && beans.GetCurrMainTaskFinish();
        gameObject().SetActive(remaining);
    } else if (own == kTask) {
        // Here done means that neither the achievements nor the daily tasks report anything to
        // collect.
        done = !AchieveManager::Instance().GetTaskCanBeGet() &&
               !BeanManager::Instance().GetDailyTaskCanBeGet();
    }
    if (i_mark)
        i_mark->SetActive(!done);
    if (i_done)
        i_done->SetActive(done);
    ShowMainTaskCount();
}

// Counts move with publicity taps and prestige, which raise no HUD refresh of their own.
void MenuButton::Update() {
    ShowMainTaskCount();
}

void MenuButton::ShowMainTaskCount() {
    if (!t_progress)
        return;
    const BeanManager& beans = BeanManager::Instance();
    CountSource source;
    source.task = beans.GetCurrentMainTask();
    // An index outside the table keeps the default progress and finished values, so no bean is
    // looked up for it.
    if (source.task >= 0 &&
        static_cast<size_t>(source.task) < DataManager::Instance().MainTasks().size()) {
        const MainTaskBean& bean = beans.GetMainTaskBean(source.task);
        source.progress = bean.ProgressVal;
        source.finished = bean.Finised;
    }
    // This runs every frame, so the text is rebuilt only when the task, its progress or its
    // finished flag moved, as when progress goes from 7 to 8. The optional starts empty and
    // differs from any source, which makes the first call compute the text.
    if (countShownFor_ != source) {
        countShownFor_ = source;
        const std::optional<MainTaskCount> count = beans.CurrentMainTaskCount();
        countShown_ = count.has_value();
        countText_ = count ? count->Text() : std::string();
    }
    engine::GameObject& shown = t_progress->gameObject();
    // The object and text are touched only on a real difference, which spares the UI needless
    // updates each frame.
    if (shown.activeSelf() != countShown_)
        shown.SetActive(countShown_);
    if (countShown_ && t_progress->text != countText_)
        t_progress->SetText(countText_);
}
