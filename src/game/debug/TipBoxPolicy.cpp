/*
 * Collects the tips in three steps: a tap on the box in the world, a wait for the window, then
 * taps on its buttons until it has closed. Start settles once per trip whether to try the doubling
 * button, and Choose spends that wish on its first go before it turns to the plain button. errand_
 * holds the step and the deadline that ends a trip that is stuck.
 */
#include "game/debug/TipBoxPolicy.h"

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "game/debug/BotRandom.h"
#include "game/debug/ScreenProbe.h"
#include "game/debug/WindowView.h"
#include "game/economy/EarningControl.h"
#include "game/platform/PhonePlatform.h"

namespace {

constexpr const char* kWindow = "p_ads";
constexpr const char* kDouble = "view_qianxiangshuangbei/bt_shuangbei";
constexpr const char* kReceive = "view_qianxiangshuangbei/bt_shuangbeiZhishou";

}  // namespace

void TipBoxPolicy::Go(Step step, double now, double seconds) {
    errand_.Go(step, now, seconds);
}

std::optional<TapTarget> TipBoxPolicy::Start(BotContext& context) {
    if (context.now < errand_.nextLook || !WindowView::OpenNames().empty())
        return std::nullopt;
    std::optional<TapTarget> tap;
    // The walk over the colliders cannot be stopped early, so once tap is set the remaining ones
    // are skipped and the first usable box wins.
    engine::BoxCollider2D::ForEachActive([&](engine::BoxCollider2D& collider) {
        const auto* box = collider.gameObject().GetComponent<EarningControl>();
        // Only the box's own tip collider counts, and only while its bubble is shown; another
        // collider on the same object is passed over.
        if (tap || box == nullptr || box->bt_tip.get() != &collider ||
            !ScreenProbe::Shown(box->view_tip.get()))
            return;
        if (const auto spot = ScreenProbe::WorldSpot(collider, context.random))
            tap = TapTarget::Tap("tip_box", spot->screen);
    });
    if (tap) {
        // Off the phone platform the draw is skipped and the plain button is always taken.
        wantsDouble_ = MyTools::IsPhonePlatform() && context.random.Range(0, 1) < kDoubleChance;
        Go(Step::Opening, context.now);
    }
    return tap;
}

std::optional<TapTarget> TipBoxPolicy::Choose(BotContext& context) {
    if (!WindowView::Settled(kWindow))
        return std::nullopt;
    if (wantsDouble_) {
        wantsDouble_ = false;  // once: with no advert ready the window stays and it receives
        if (auto tap = ScreenProbe::UiTap(WindowView::Part(kWindow, kDouble), "tip_double",
                                          context.random)) {
            // Stays in the same step but with the longer time, so the advert can play out before
            // the trip counts as overdue.
            Go(Step::Choosing, context.now, kAdvertSeconds);
            return tap;
        }
    }
    // Also reached in the same call when the doubling button could not be tapped.
    if (auto tap = ScreenProbe::UiTap(WindowView::Part(kWindow, kReceive), "tip_receive",
                                      context.random)) {
        Go(Step::Choosing, context.now);
        return tap;
    }
    return std::nullopt;  // the receive button shows after two seconds
}

std::optional<TapTarget> TipBoxPolicy::Next(BotContext& context) {
    if (errand_.Overdue(context.now)) {
        errand_.GiveUp(context.now, kAfterGivingUp);
        return std::nullopt;
    }
    switch (errand_.step) {
        case Step::Idle:
            return Start(context);
        case Step::Opening:
            // Only the step changes here; the first button tap waits for a later call, once the
            // window has settled.
            if (WindowView::Open(kWindow) != nullptr)
                Go(Step::Choosing, context.now);
            return std::nullopt;
        case Step::Choosing:
            // Taking the tips closes the window. Still open after the advert button, no advert
            // was ready (while one plays it covers the window, so nothing there can be tapped).
            if (WindowView::Open(kWindow) == nullptr) {
                errand_.step = Step::Idle;
                return std::nullopt;
            }
            return Choose(context);
    }
    return std::nullopt;
}
