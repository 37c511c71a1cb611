/*
 * Runs the advert errand as a small state machine: Next calls Start when idle, Accept while the
 * window opens, and then watches for the campaign face to go. Opening and Watching are entered
 * only when a tap was found, and the deadline, checked first, drops a late errand back to Idle.
 * While the errand holds the turn the bot asks no other policy, so PopupPolicy does not close the
 * window during the advert.
 */
#include "game/debug/AdvertPolicy.h"

#include "engine/core/GameObject.h"
#include "game/debug/BotRandom.h"
#include "game/debug/HudPolicy.h"
#include "game/debug/ScreenProbe.h"
#include "game/debug/WindowView.h"
#include "game/platform/AdsType.h"
#include "game/platform/PlatformSdk.h"
#include "game/ui/AdsWindowControl.h"
#include "game/ui/MenuButton.h"

namespace {

constexpr const char* kWindow = "p_ads";
constexpr const char* kAccept = "view_xuanchuan15/bt_xuanchuan15";

bool CampaignShown() {
    // The cast gives null for a null pointer too, so no window and a window of another class both
    // count as not shown.
    const auto* window = dynamic_cast<AdsWindowControl*>(WindowView::Open(kWindow));
    return window != nullptr && window->adsType == AdsType::xuanchuan15;
}

}  // namespace

void AdvertPolicy::Go(Step step, double now, double seconds) {
    errand_.Go(step, now, seconds);
}

std::optional<TapTarget> AdvertPolicy::Start(BotContext& context) {
    if (context.now < errand_.nextLook || !PlatformSdk::Instance().IsPresent() ||
        !WindowView::OpenNames().empty() || !HudPolicy::WaitingQueueHasRoom())
        return std::nullopt;
    // Set before the button is tried, so a look that finds no spot also waits: at 100 s the next
    // one comes between 120 and 140 s.
    errand_.nextLook = context.now + context.random.Range(kLookMin, kLookMax);
    MenuButton* button = MenuButton::Find(MenuButton::kCampaign);
    // A locked button (a campaign running or cooling down) gives no spot.
    auto tap = ScreenProbe::UiTap(button != nullptr ? &button->gameObject() : nullptr, "campaign",
                                  context.random);
    if (tap)
        Go(Step::Opening, context.now, kStepSeconds);
    return tap;
}

std::optional<TapTarget> AdvertPolicy::Accept(BotContext& context) {
    if (!CampaignShown() || !WindowView::Settled(kWindow))
        return std::nullopt;
    auto tap =
        ScreenProbe::UiTap(WindowView::Part(kWindow, kAccept), "campaign_advert", context.random);
    if (tap)
        Go(Step::Watching, context.now, kAdvertSeconds);
    return tap;
}

std::optional<TapTarget> AdvertPolicy::Next(BotContext& context) {
    if (errand_.Overdue(context.now)) {
        errand_.step = Step::Idle;
        return std::nullopt;
    }
    switch (errand_.step) {
        case Step::Idle:
            return Start(context);
        case Step::Opening:
            return Accept(context);
        case Step::Watching:
            if (!CampaignShown())
                errand_.step = Step::Idle;  // rewarded: the window closed and the campaign runs
            return std::nullopt;
    }
    return std::nullopt;
}
