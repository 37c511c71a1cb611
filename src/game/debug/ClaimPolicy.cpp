/*
 * Collects rewards that the HUD marks as ready, at most one tap per turn. Start taps a marked
 * button and records which window should follow; MainTask or Tasks then claims there, and Close
 * and Closing leave the window. errand_ holds the current step and its deadline, which Next checks
 * before the step runs, while window_, tab_ and seenOpen_ carry the position between turns. A step
 * returns nothing while its window has not settled, and the bot asks again later.
 */
#include "game/debug/ClaimPolicy.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/debug/BotRandom.h"
#include "game/debug/ScreenProbe.h"
#include "game/debug/WindowView.h"
#include "game/ui/MenuButton.h"
#include "game/ui/WindowBase.h"

namespace {

constexpr const char* kMainWindow = "p_MainTask";
constexpr const char* kMainGet = "i_back/GetBtn";
constexpr const char* kTaskWindow = "p_task";
constexpr const char* kClaimButton = "getbtn";

struct TaskTab {
    const char* toggle;
    const char* view;
    const char* kind;
};
constexpr TaskTab kTabs[] = {
    {"i_back/group_toogle_top/toggle_chengjiu", "i_back/view_acher", "claim_achieve"},
    {"i_back/group_toogle_top/toggle_meirirenwu", "i_back/view_daily", "claim_daily"},
};

// The HUD button of that name, when it shows `mark` (its i_done or i_mark).
engine::GameObject* MarkedButton(const char* name, bool done) {
    MenuButton* button = MenuButton::Find(name);
    if (button == nullptr)
        return nullptr;
    // done is true for the main task button and false for the task button, so each is judged by
    // its own mark.
    const engine::GameObject* mark = done ? button->i_done.get() : button->i_mark.get();
    return ScreenProbe::Shown(mark) ? &button->gameObject() : nullptr;
}

}  // namespace

void ClaimPolicy::Go(Step step, double now) {
    errand_.Go(step, now, kStepSeconds);
}

std::optional<TapTarget> ClaimPolicy::Start(BotContext& context) {
    if (context.now < errand_.nextLook || !WindowView::OpenNames().empty())
        return std::nullopt;
    // Set whether or not a mark is found, so an idle HUD is not searched every turn.
    errand_.nextLook = context.now + context.random.Range(kLookMin, kLookMax);
    if (auto tap = ScreenProbe::UiTap(MarkedButton(MenuButton::kMainTask, true), "main_task",
                                      context.random)) {
        window_ = kMainWindow;
        // Cleared because a true left from an earlier errand would make MainTask take a window not
        // yet open for one already closed.
        seenOpen_ = false;
        Go(Step::MainTask, context.now);
        return tap;
    }
    if (auto tap =
            ScreenProbe::UiTap(MarkedButton(MenuButton::kTask, false), "tasks", context.random)) {
        window_ = kTaskWindow;
        tab_ = 0;
        Go(Step::Tasks, context.now);
        return tap;
    }
    return std::nullopt;
}

std::optional<TapTarget> ClaimPolicy::Close(const std::string& window, BotContext& context) {
    auto tap = ScreenProbe::UiTap(WindowView::Part(window, WindowBase::kCloseButton), "close",
                                  context.random);
    // Only a tap starts a new step's time: a close button covered by a window that opened over
    // this one (a new patient type) gives the errand up, and PopupPolicy closes both.
    if (tap || errand_.step != Step::Closing)
        Go(Step::Closing, context.now);
    return tap;
}

std::optional<TapTarget> ClaimPolicy::MainTask(BotContext& context) {
    if (WindowView::Open(kMainWindow) == nullptr) {
        // Taking the reward closes the window, unless the next task is already done.
        if (seenOpen_)
            errand_.step = Step::Idle;
        return std::nullopt;
    }
    seenOpen_ = true;
    if (!WindowView::Settled(kMainWindow))
        return std::nullopt;
    if (auto tap = ScreenProbe::UiTap(WindowView::Part(kMainWindow, kMainGet), "claim_main",
                                      context.random)) {
        // Renews the time and stays in this step: if the next task is already done, the window
        // remains and its reward is taken too.
        Go(Step::MainTask, context.now);
        return tap;
    }
    return Close(kMainWindow, context);
}

std::optional<TapTarget> ClaimPolicy::Tasks(BotContext& context) {
    if (!WindowView::Settled(kTaskWindow))
        return std::nullopt;
    while (tab_ < static_cast<int>(std::size(kTabs))) {
        const TaskTab& tab = kTabs[tab_];
        engine::GameObject* toggleObject = WindowView::Part(kTaskWindow, tab.toggle);
        auto* toggle =
            toggleObject != nullptr ? toggleObject->GetComponent<engine::Toggle>() : nullptr;
        // A tab tap neither advances tab_ nor renews the time. A later turn finds the toggle on
        // and searches its view; a toggle that never turns on lets the errand run out.
        if (toggle != nullptr && !toggle->isOn())
            return ScreenProbe::UiTap(toggleObject, "tab", context.random);
        engine::GameObject* view = WindowView::Part(kTaskWindow, tab.view);
        if (view != nullptr) {
            for (engine::GameObject* button : WindowView::ShownNamed(*view, kClaimButton)) {
                if (auto tap = ScreenProbe::UiTap(button, tab.kind, context.random)) {
                    // tab_ stays put, so the next turn searches the same view again for further
                    // buttons, with a fresh time limit after each claim.
                    Go(Step::Tasks, context.now);
                    return tap;
                }
            }
        }
        // Reached when the view gave no tap: going from 0 to 1 turns to the daily tab, going from
        // 1 to 2 ends the loop and leads to Close.
        ++tab_;
    }
    return Close(kTaskWindow, context);
}

std::optional<TapTarget> ClaimPolicy::Closing(BotContext& context) {
    // The close tap alone does not end the errand; it stays here until the window is gone or the
    // time runs out.
    if (WindowView::Open(window_) == nullptr) {
        errand_.step = Step::Idle;
        return std::nullopt;
    }
    if (!WindowView::Settled(window_))
        return std::nullopt;
    return Close(window_, context);
}

std::optional<TapTarget> ClaimPolicy::Next(BotContext& context) {
    if (errand_.Overdue(context.now)) {
        errand_.GiveUp(context.now, kAfterGivingUp);
        return std::nullopt;
    }
    switch (errand_.step) {
        case Step::Idle:
            return Start(context);
        case Step::MainTask:
            return MainTask(context);
        case Step::Tasks:
            return Tasks(context);
        case Step::Closing:
            return Closing(context);
    }
    return std::nullopt;
}
