/*
 * Runs a tutorial as a sequence of numbered steps. BeginStep starts StepRoutine for guideIndex,
 * which speaks a line, points the highlight at a target, or both. A tap on the speech box ends a
 * spoken step through clickBack, and Update ends or repairs a pointing step once its target is
 * lost. nextStep then tidies up with Leave, advances the index, begins the following step and
 * saves. Two flags steer this: canClick lets taps on the speech box count, and aiming_ tells
 * Update that there is a target to watch.
 */
#include "game/tutorial/GuideSteps.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/boot/FrameworkInit.h"
#include "game/config/DataManager.h"
#include "game/economy/DropItem.h"
#include "game/floor/GuestManager.h"
#include "game/floor/GuestQueue.h"
#include "game/framework/LanguageMananger.h"
#include "game/save/BeanManager.h"
#include "game/tutorial/GuideLayer.h"
#include "game/ui/UIControl.h"
#include "game/ui/WindowBase.h"
#include "game/visitors/Garbage.h"
#include "game/visitors/GarbageManager.h"

REGISTER_COMPONENT(GuideSteps) {
    type.Field("guideLayer", &GuideSteps::guideLayer)
        .Field("laji_0", &GuideSteps::laji_0)
        .Field("laji_1", &GuideSteps::laji_1)
        .Field("trans_jingying", &GuideSteps::trans_jingying)
        .Field("trans_adornBuy", &GuideSteps::trans_adornBuy)
        .Field("trans_arrowLeft", &GuideSteps::trans_arrowLeft)
        .Field("trans_arrowRight", &GuideSteps::trans_arrowRight)
        .Field("trans_xuanchuan", &GuideSteps::trans_xuanchuan)
        .Field("trans_xuanchuan15", &GuideSteps::trans_xuanchuan15)
        .Field("trans_mainTask", &GuideSteps::trans_mainTask);
}

namespace {

// The steps that buy a facility, with the step that opens the management window before them
// and the facility they buy.
struct WindowSteps {
    int opens;  // the management button is pressed
    int icon;   // the facility's icon is tapped
    int buy;    // the facility is bought
    int group;
};
// Step 11, between opening the window and tapping the icon, only speaks.
constexpr WindowSteps kDeskSteps{10, 12, 13, 100};
constexpr WindowSteps kMachineSteps{23, 24, 25, 2000};

// Gives null for other steps, including the opening steps 10 and 23, so MendLostTarget simply
// moves on from those.
const WindowSteps* WindowStepsOf(int index) {
    for (const WindowSteps* w : {&kDeskSteps, &kMachineSteps}) {
        if (index == w->icon || index == w->buy)
            return w;
    }
    return nullptr;
}

// A window that is found but not active counts as closed.
bool WindowShown(const char* name) {
    const WindowBase* window = UIControl::FindWindow(name);
    return window != nullptr && window->gameObject().activeInHierarchy();
}

}  // namespace

GuideSteps::GuideSteps()
    : talks{"虽然医院地段有点偏僻，但是我们还是很有信心的。",
            "地上怎么这么脏，请你打扫一下吧。",
            "这里还有，继续继续",
            "终于干净了，看看我找到了什么！",
            "垃圾下面居然藏着橡子，很好！启动资金也有了！",
            "先准备一张问诊台，不然就太没有医院的样子了",
            "点击【经营】，可以购买或更换设施",
            "点击这里可以查看对应详情",
            "终于有病人上门了，病人头上的气泡代表了医生的诊断",
            "我们需要制造对应的药物治疗病症",
            "医生已经诊断完毕，点击气泡就能让药房生成药品了。",
            "让我们去药房看看，向右滑动或点击箭头可以帮助你去往药房。",
            "居然忘了购买药品生产机！这真是大失误！",
            "快点买一台吧，和购买问诊台一样的操作。",
            "药品的生产已经实现了自动化，药品都会自动生产呢",
            "药品生产出来后会自动送给病人，让我们回到门诊大厅看看吧。",
            "病人用药完毕之后会直接把【橡子】仍在地上。",
            "快点捡起【橡子】，这个是重要的经济来源！",
            "现在学习如何宣传医院吧",
            "连续点击宣传按钮可以招来病人哦",
            "连续点击！不要停！",
            "继续！马上就有病人来访了！",
            "宣传等级越高效果越好，传播的越远。",
            "我刚才在手西西团购了一个开业套餐，应该能派上用场。",
            "宣传效果非常好！现在交给你了！加油鸭！",
            "完成任务可以获得大量奖励，记得常来看看哦！"} {}

void GuideSteps::Awake() {
    instance = this;
    // Puts the layer into a known state: hidden, clear, without hole or text. Start shows it again
    // only if the guide is to run.
    if (GuideLayer* layer = guideLayer.get()) {
        layer->Show(false);
        layer->SetEventPenetrateFade(0);
        layer->SetMaskNull();
        layer->ClearTalk();
        layer->onTalkTap = [self = engine::Ref<GuideSteps>(this)] {
            if (self)
                self->clickBack();
        };
    }
    ReadGuide();
    // The two pieces of litter belong to the first steps only.
    if (guideIndex > 7) {
        for (engine::GameObject* piece : {laji_0.get(), laji_1.get()}) {
            if (piece != nullptr)
                engine::Destroy(piece);
        }
    }
}

void GuideSteps::Start() {
    if (GuideLayer* layer = guideLayer.get())
        layer->transform().SetAsLastSibling();
    // Starts nothing while a step is already running, when the settings turn the guide off, or
    // when IsSectionStart rejects the stored index.
    if (isDoGuide || !DataManager::GameSettings().isShowGuide || !IsSectionStart(guideIndex))
        return;
    FrameworkInit::CloseAllWindows();
    ShowGuide();
    BeginStep();
}

void GuideSteps::OnDestroy() {
    // No step runs once the scene that shows them is gone.
    if (instance.get() == this)
        isDoGuide = false;
    GuideManager::OnDestroy();
}

// Expects the previous routine to be stopped already, as nextStep and MendLostTarget do. aiming_
// stays off until the new step points at something, so Update does not judge the old target.
void GuideSteps::BeginStep() {
    isDoGuide = true;
    aiming_ = false;
    if (GuideLayer* layer = guideLayer.get()) {
        layer->ShowFinger(false);
        layer->ShowContinue(false);
    }
    // The patient has paid already: its acorns lie there, nothing left to wait for.
    if (guideIndex == 31 && xiangzi_0 && xiangzi_0->activeInHierarchy()) {
        // nextStep has already begun the following step when it returns, so going on from here
        // would start that step's routine twice.
        nextStep();
        return;
    }
    routine_ = StartCoroutine(StepRoutine(guideIndex));
}

// Each case only sets its step up and then ends; it does not wait for the player. Box position,
// fade, highlight size and finger direction carry over until a later step changes them, so a
// changed value can show several steps further on.
engine::Routine GuideSteps::StepRoutine(int index) {
    switch (index) {
        case 0:
            if (guideLayer)
                guideLayer->SetMaskNull();
            co_await engine::WaitForSeconds(0.3f);
            ShowGuide();
            Fade(kOverlayAlpha);
            Box(0, 150);
            Talk(0);
            break;
        case 1:
            Talk(1);
            break;
        case 2:
            GiveLitterController(laji_0.get());
            PointAtFloor(laji_0.get());
            break;
        case 3:
            Box(65, 94);
            // Leave does nothing for step 2, so its highlight is still up and is removed here.
            if (guideLayer)
                guideLayer->SetMaskNull();
            Talk(2);
            break;
        case 4:
            GiveLitterController(laji_1.get());
            PointAtFloor(laji_1.get());
            break;
        case 5:
            Box(0, 150);
            Talk(3);
            break;
        case 6:
            Talk(4);
            break;
        case 7:
            // aiming_ is still off during the pause, and xiangzi_0 is read only afterwards, so an
            // object set in the meantime is found and not taken for a lost target.
            co_await engine::WaitForSeconds(0.5f);
            PointAtFloor(xiangzi_0.get());
            break;
        case 8:
            Talk(5);
            break;
        case 9:
            ShowGuide();
            Fade(kOverlayAlpha);
            co_await engine::WaitForSeconds(0.3f);
            Talk(6);
            break;
        case 10:
            PointAtHud(trans_jingying.get());
            break;
        case 11:
            Box(0, 240);
            Talk(7);
            break;
        case 12:
            PointAtHud(trans_zhenliaotai.get());
            break;
        case 13:
            co_await engine::WaitForSeconds(0.5f);
            PointAtHud(trans_adornBuy.get());
            break;
        case 14:
            // Leaving step 13 already calls for a patient; this adds one only if the queue is
            // empty, so there is no needless second one.
            if (GuestManager* guests = GuestManager::Instance.get();
                guests != nullptr && guests->guestQueue && guests->guestQueue->QueueCount() == 0)
                SpawnPatient();
            ShowGuide();
            break;
        case 15:
            Fade(kOverlayAlpha);
            co_await engine::WaitForSeconds(0.3f);
            Box(0, -100);
            Talk(8);
            break;
        case 16:
            Talk(9);
            break;
        case 17:
            Talk(10);
            break;
        case 18:
            // A floor target brings no size of its own. Without this the highlight would keep the
            // size of the last HUD element, the buy button of step 13.
            if (guideLayer)
                guideLayer->SetMaskSize(kSmallMask);
            PointAtFloor(trans_bubble.get());
            break;
        case 19:
            Talk(11);
            break;
        case 20:
            PointAtHud(trans_arrowRight.get());
            break;
        case 21:
            Box(0, 100);
            Talk(12);
            break;
        case 22:
            Talk(13);
            break;
        case 23:
            PointAtHud(trans_jingying.get());
            break;
        case 24:
            co_await engine::WaitForSeconds(0.5f);
            PointAtHud(trans_adornMachine.get());
            break;
        case 25:
            co_await engine::WaitForSeconds(0.5f);
            PointAtHud(trans_adornBuy.get());
            break;
        case 26:
            Box(0, -130);
            Talk(14);
            break;
        case 27:
            Talk(15);
            break;
        case 28:
            // The finger stays mirrored through step 32, until step 33 turns it back.
            if (guideLayer)
                guideLayer->MirrorFinger(true);
            PointAtHud(trans_arrowLeft.get());
            break;
        case 29:
            Fade(0);
            Box(0, -130);
            Talk(16);
            break;
        case 30:
            Talk(17);
            break;
        case 31:
            break;  // the treated patient uses the medicine (BeginStep skips a paid one)
        case 32:
            co_await engine::WaitForSeconds(1.5f);
            Fade(kOverlayAlpha);
            if (guideLayer)
                guideLayer->SetMaskSize(kSmallMask);
            PointAtFloor(xiangzi_0.get());
            break;
        case 33:
            if (guideLayer) {
                guideLayer->MirrorFinger(false);
                guideLayer->SetMaskNull();
            }
            co_await engine::WaitForSeconds(0.3f);
            ShowGuide();
            Fade(kOverlayAlpha);
            Box(0, -100);
            Talk(18);
            break;
        case 34:
            // SetTalk, unlike Talk, leaves canClick off, so tapping the speech box cannot skip the
            // steps about the publicity button.
            SetTalk(19);
            PointAtHud(trans_xuanchuan.get());
            break;
        case 35:
            // The highlight from step 34 remains, since Leave clears nothing before step 41. The
            // finger is hidden and aiming_ is off, so Update no longer watches the button.
            SetTalk(20);
            break;
        case 38:
            SetTalk(21);
            break;
        case 42:
            Fade(0);
            Talk(22);
            break;
        case 43:
            Talk(23);
            break;
        case 44:
            Talk(24);
            break;
        case 45:
            Fade(kOverlayAlpha);
            PointAtHud(trans_xuanchuan15.get());
            break;
        default:
            break;  // 36, 37, 39, 40, 41: the publicity button again
    }
}

void GuideSteps::nextStep() {
    canClick = false;
    // A step may be left during one of its pauses; its routine would otherwise wake later and
    // speak or point over the next step.
    StopCoroutine(routine_);
    routine_ = 0;
    aiming_ = false;
    // Needs the index of the step being left, so it comes before AdvanceIndex.
    Leave(guideIndex);
    if (GuideLayer* layer = guideLayer.get()) {
        layer->ShowFinger(false);
        layer->ShowContinue(false);
    }
    AdvanceIndex();
    if (guideIndex == kFinished) {
        if (guideLayer)
            guideLayer->Show(false);
    } else {
        BeginStep();
    }
    SaveGuide();
}

// Steps not listed hand their speech box and highlight on to the next one. Leaving step 17, for
// example, keeps its line on screen while step 18 points at the bubble, and leaving 18 then clears
// both.
void GuideSteps::Leave(int index) {
    GuideLayer* layer = guideLayer.get();
    if (layer == nullptr)
        return;
    switch (index) {
        case 4:
        case 5:
        case 7:
        case 12:
        case 18:
        case 20:
        case 22:
        case 23:
        case 24:
        case 25:
        case 28:
        case 41:
        case 45:
            layer->ShowTalkBox(false);
            layer->SetMaskNull();
            break;
        case 13:
            // Happens on leaving the buying step, so step 14 normally finds the queue filled.
            SpawnPatient();
            layer->ShowTalkBox(false);
            layer->SetMaskNull();
            layer->SetEventPenetrateFade(0);
            break;
        case 32:
            layer->ShowTalkBox(false);
            layer->SetMaskNull();
            layer->SetEventPenetrateFade(0);
            break;
        default:
            break;
    }
}

void GuideSteps::clickBack() {
    if (!canClick || !guideLayer)
        return;
    // The first tap during typing completes the line and the next one moves on; if the typing has
    // already finished, a single tap is enough.
    if (guideLayer->lineComplete())
        nextStep();
    else
        guideLayer->CompleteLine();
}

// Makes the speech box tappable, so the step can end by a tap. n must be a valid position in
// talks.
void GuideSteps::Talk(int n) {
    canClick = true;
    strTalk = talks[static_cast<size_t>(n)];
    if (guideLayer)
        guideLayer->TypeTalk(LanguageMananger::Tr(strTalk));
}

void GuideSteps::SetTalk(int n) {
    strTalk = talks[static_cast<size_t>(n)];
    if (guideLayer)
        guideLayer->SetTalk(LanguageMananger::Tr(strTalk));
}

void GuideSteps::Fade(float alpha) {
    if (guideLayer)
        guideLayer->SetEventPenetrateFade(alpha);
}

void GuideSteps::Box(float x, float y) {
    if (guideLayer)
        guideLayer->SetBoxPosition({x, y});
}

void GuideSteps::ShowGuide() {
    if (guideLayer)
        guideLayer->Show(true);
}

void GuideSteps::PointAtFloor(engine::GameObject* target) {
    // Set even for a null target: Update then finds no target and MendLostTarget takes over, so
    // the guide does not wait for something that is not there.
    aiming_ = true;
    aimAtFloor_ = true;
    if (target != nullptr && guideLayer)
        guideLayer->SetMaskPosition(*target);
    else if (guideLayer)
        guideLayer->SetMaskNull();
}

void GuideSteps::PointAtHud(engine::GameObject* target) {
    aiming_ = true;
    // Turns off the collected-drop test in TargetLost, which applies to floor targets only.
    aimAtFloor_ = false;
    if (target != nullptr && guideLayer)
        guideLayer->SetMaskUIPosition(*target);
    else if (guideLayer)
        guideLayer->SetMaskNull();
}

// Reuses a Garbage component that is already there, so calling it again for the same piece adds no
// second one.
void GuideSteps::GiveLitterController(engine::GameObject* piece) {
    if (piece == nullptr)
        return;
    Garbage* garbage = piece->GetComponent<Garbage>();
    if (garbage == nullptr)
        garbage = piece->AddComponent<Garbage>();
    if (GarbageManager* mgr = GarbageManager::Instance.get()) {
        garbage->garbageMgr = mgr;
        piece->transform().SetParent(&mgr->transform(), true);
    }
}

void GuideSteps::SpawnPatient() {
    if (GuestManager* guests = GuestManager::Instance.get())
        guests->SpawnGuest();
}

// Lost means destroyed, hidden itself or through a parent, or, on the floor, a drop already
// collected though its object is still active. Without a layer nothing counts as lost, so the step
// stays.
bool GuideSteps::TargetLost() const {
    const GuideLayer* layer = guideLayer.get();
    if (layer == nullptr)
        return false;
    const engine::GameObject* target = layer->maskTarget();
    if (target == nullptr || !target->activeInHierarchy())
        return true;
    const auto* drop = target->GetComponent<DropItem>();
    return aimAtFloor_ && drop != nullptr && drop->isCollected;
}

void GuideSteps::Update() {
    if (isDoGuide && aiming_ && TargetLost())
        MendLostTarget();
}

void GuideSteps::MendLostTarget() {
    aiming_ = false;
    const WindowSteps* window = WindowStepsOf(guideIndex);
    if (window == nullptr) {
        nextStep();  // what it pointed at is done with: a served bubble, a taken coin, ...
        return;
    }
    // For the buying steps a vanished target can mean success or a closed window. A finished
    // purchase, or the window this step needs still being open, means the step is done.
    const bool bought = BeanManager::Instance().GetAdornLvUnlock(window->group, 0);
    const bool managing = WindowShown("p_jingying");
    // The icon is tapped in p_jingying, while buying happens in p_sheshi, so each step checks its
    // own window.
    const bool open = guideIndex == window->icon ? managing : WindowShown("p_sheshi");
    if (bought || open) {
        nextStep();
        return;
    }
    // The back key closed the window: point at what opens it again.
    StopCoroutine(routine_);
    if (guideLayer) {
        guideLayer->SetMaskNull();
        guideLayer->ShowFinger(false);
    }
    // From step 25 this goes back to 24 if p_jingying is still shown, otherwise to 23; from step
    // 24 it goes to 23. The index is set directly because nextStep would run Leave, which for step
    // 13 spawns a patient before the desk is bought.
    guideIndex = guideIndex == window->buy && managing ? window->icon : window->opens;
    SaveGuide();
    BeginStep();
}
