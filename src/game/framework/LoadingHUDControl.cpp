/*
 * Runs the loading screen as one coroutine, started from Start. It loads the target with
 * activation held back, lets the displayed percentage chase the real progress, runs it on to 100
 * and only then allows the switch. Every displayed percent passes through StepDisplay, so onStep
 * hears each value from 1 to 100 in order.
 */
#include "game/framework/LoadingHUDControl.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/LoadScene.h"

REGISTER_COMPONENT(LoadingHUDControl) {
    type.Field("t_progress", &LoadingHUDControl::t_progress)
        .Field("i_progress", &LoadingHUDControl::i_progress)
        .Field("rect_progressRen", &LoadingHUDControl::rect_progressRen);
}

void LoadingHUDControl::Awake() {
    Instance = this;
}

void LoadingHUDControl::OnDestroy() {
    // Cleared only while it still points here, so a newer loading screen that has registered
    // itself is not lost.
    if (Instance.get() == this)
        Instance = nullptr;
}

void LoadingHUDControl::Start() {
    displayProgress = 0;
    toProgress = 0;
    Show();
    StartCoroutine(Loading());
}

void LoadingHUDControl::Show() {
    const float fill = static_cast<float>(displayProgress) / 100.0f;
    if (t_progress)
        t_progress->SetText(std::to_string(displayProgress) + "%");
    if (i_progress)
        i_progress->SetFillAmount(fill);
    if (rect_progressRen) {
        engine::Vec2 at = rect_progressRen->anchoredPosition();
        // The marker moves along the bar and keeps its height: at 25 percent, x is 0.25 * 880 =
        // 220.
        at.x = fill * kBarWidth;
        rect_progressRen->SetAnchoredPosition(at);
    }
}

void LoadingHUDControl::StepDisplay() {
    displayProgress += 1;
    Show();
    if (onStep)
        onStep(displayProgress);
}

engine::Routine LoadingHUDControl::Loading() {
    // Written before the comic even loads, so an interrupted first launch does not show it again.
    std::string target = LoadScene::sceneName;
    if (engine::PlayerPrefs::GetInt(kShowCgKey, 0) == 0) {
        engine::PlayerPrefs::SetInt(kShowCgKey, 1);
        engine::PlayerPrefs::Save();
        target = kComicScene;
    }
    async = LoadScene::loadSceneAsync(target);
    if (!async)
        co_return;  // the engine has reported the unknown scene
    // Must be set before waiting, or the scene could replace this one before the count ends.
    // Progress of 0.9 is taken as loaded while activation is held.
    async->allowSceneActivation = false;

    while (async->progress() < 0.9f) {
        // Cut down to whole percents: 0.456 gives 45, and the inner loop shows each missing
        // percent within the same frame.
        toProgress = static_cast<int>(async->progress() * 100.0f);
        while (displayProgress < toProgress)
            StepDisplay();
        co_await engine::WaitForEndOfFrame();
    }
    // Loaded: run on to 100, now and then more than one percent a frame.
    toProgress = 100;
    while (displayProgress < toProgress) {
        StepDisplay();
        // About one draw in five adds another percent in this frame, and draws repeat until one
        // fails. The second condition stops the run at 100.
        while (engine::Random::Range(0, 100) >= 80 && displayProgress < toProgress)
            StepDisplay();
        co_await engine::WaitForEndOfFrame();
    }
    co_await engine::WaitForEndOfFrame();
    if (!LoadScene::addSceneName.empty())
        LoadScene::loadSceneAdd(LoadScene::addSceneName);
    co_await engine::WaitForSeconds(1.0f);
    async->allowSceneActivation = true;
}
