#include "game/debug/AutoPlayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "game/debug/AdvertPolicy.h"
#include "game/debug/ClaimPolicy.h"
#include "game/debug/FloorPolicy.h"
#include "game/debug/GuidePolicy.h"
#include "game/debug/HudPolicy.h"
#include "game/debug/PopupPolicy.h"
#include "game/debug/ShopPolicy.h"
#include "game/debug/TipBoxPolicy.h"
#include "game/debug/VisitorPolicy.h"
#include "game/ui/ProgressReload.h"

AutoPlayer::AutoPlayer(uint64_t seed, BotProfile profile) : random_(seed), profile_(profile) {
    const char* trace = std::getenv(kTraceVariable);
    trace_ = trace != nullptr && trace[0] != '\0' && trace[0] != '0';
    stats_.profile = BotProfileName(profile);
    MakePolicies();
}

// Fresh policies: nothing of an errand or a wait carries over a restart of the game.
void AutoPlayer::MakePolicies() {
    policies_.clear();
    auto floor = std::make_unique<FloorPolicy>();
    auto hud = std::make_unique<HudPolicy>();
    auto claims = std::make_unique<ClaimPolicy>();
    auto shop = std::make_unique<ShopPolicy>();
    auto visitors = std::make_unique<VisitorPolicy>();
    auto tipBox = std::make_unique<TipBoxPolicy>();
    auto adverts = std::make_unique<AdvertPolicy>();
    // Visitors and litter first (a thief takes money away), what pays at once, then rewards
    // waiting to be taken, then shopping, then publicity.
    askOrder_ = {visitors.get(), floor.get(),   tipBox.get(), claims.get(),
                 shop.get(),     adverts.get(), hud.get()};
    // The tutorial first: while a step runs it alone plays.
    policies_.push_back(std::make_unique<GuidePolicy>());
    policies_.push_back(std::move(tipBox));
    policies_.push_back(std::move(claims));
    policies_.push_back(std::move(shop));
    policies_.push_back(std::move(floor));
    policies_.push_back(std::move(hud));
    policies_.push_back(std::move(visitors));
    policies_.push_back(std::move(adverts));
    popups_ = std::make_unique<PopupPolicy>();
}

AutoPlayer::~AutoPlayer() = default;

std::optional<TapTarget> AutoPlayer::Decide(BotContext& context) {
    for (const auto& errand : policies_) {
        if (errand->Holding())
            return errand->Next(context);
    }
    if (popups_->Holding())
        return popups_->Next(context);
    for (BotPolicy* policy : askOrder_) {
        if (auto target = policy->Next(context))
            return target;
    }
    return std::nullopt;
}

// The player puts the phone away; when the clock has moved on to the next visit the game
// starts again from its save.
void AutoPlayer::ComeBackLater(double now) {
    const double away = kVisitEverySeconds - kVisitSeconds;
    engine::Clock::Advance(engine::TimeSpan::FromSeconds(static_cast<int64_t>(away)));
    awaySeconds_ += away;
    visitStart_ = now;
    ++stats_.visits;
    MakePolicies();
    ProgressReload::Reload();
    if (trace_)
        std::fprintf(stderr, "bot %.2f away %.0f\n", now, away);
}

void AutoPlayer::BeforeFrame() {
    if (finger_.Step())
        return;
    const double now = engine::Time::time();
    if (profile_ == BotProfile::casual && now - visitStart_ >= kVisitSeconds) {
        ComeBackLater(now);
        return;
    }
    if (now < nextAction_)
        return;
    BotContext context{random_, now};
    const std::optional<TapTarget> target = Decide(context);
    if (!target) {
        nextAction_ = now + kIdleLook;
        return;
    }
    if (target->key)
        finger_.Key(*target->key);
    else if (target->dragTo)
        finger_.Drag(target->screen, *target->dragTo);
    else
        finger_.Tap(target->screen);
    ++stats_.taps;
    ++stats_.actions[target->kind];
    if (trace_)
        std::fprintf(stderr, "bot %.2f %s %.0f %.0f\n", now, target->kind.c_str(),
                     static_cast<double>(target->screen.x), static_cast<double>(target->screen.y));
    nextAction_ = now + random_.Range(kThinkMin, kThinkMax);
}
