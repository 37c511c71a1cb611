/*
 * Taps the most urgent thing on the floor and sees a representative's offer through. Floor sorts
 * what the active colliders belong to by rank and taps the first with a free spot; if that hits a
 * representative, asked_ remembers it. While its offer is then on screen, Next goes to Offer
 * instead, until accepted_ is set by the tap or by waiting too long. Holding tests the same
 * condition as Next, so the two have to change together.
 */
#include "game/debug/VisitorPolicy.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "game/debug/ScreenProbe.h"
#include "game/debug/WindowView.h"
#include "game/platform/AdsType.h"
#include "game/platform/PlatformSdk.h"
#include "game/ui/AdsWindowControl.h"
#include "game/visitors/CharacterThief.h"
#include "game/visitors/CharacterTuhao.h"
#include "game/visitors/CharacterYiNao.h"
#include "game/visitors/CharacterYiYaoDaiBiao.h"
#include "game/visitors/Garbage.h"

namespace {

struct Kind {
    const char* name;
    int rank;  // lower goes first
};

bool Tappable(const AbstractGuest& guest) {
    return guest.IsExposed() && !guest.IsLeaving;
}

// What a floor object is to this policy, or nothing. Thieves first: they take money away.
std::optional<Kind> Classify(const engine::GameObject& object, bool takesOffers,
                             const CharacterYiYaoDaiBiao* asked) {
    if (const auto* thief = object.GetComponent<CharacterThief>(); thief && Tappable(*thief))
        return Kind{"thief", 0};
    if (const auto* bully = object.GetComponent<CharacterYiNao>(); bully && Tappable(*bully))
        return Kind{"troublemaker", 1};
    // Once its balance is used up the rich visitor is no longer worth a tap, even while it is
    // still in view.
    if (const auto* rich = object.GetComponent<CharacterTuhao>();
        rich && Tappable(*rich) && rich->balance > 0)
        return Kind{"rich_visitor", 2};
    if (const auto* litter = object.GetComponent<Garbage>(); litter && !litter->isCollected)
        return Kind{"litter", 3};
    // A representative already asked is left out, so it gets one tap per visit.
    if (const auto* rep = object.GetComponent<CharacterYiYaoDaiBiao>();
        rep && takesOffers && Tappable(*rep) && rep != asked)
        return Kind{"representative", 4};
    return std::nullopt;
}

bool OfferShown() {
    const auto* window =
        dynamic_cast<AdsWindowControl*>(WindowView::Open(VisitorPolicy::kOfferWindow));
    // The tip box opens the same window, so its name alone does not prove that the offer is
    // showing.
    return window != nullptr && window->adsType == AdsType::yiyaodaibiao;
}

}  // namespace

bool VisitorPolicy::Holding() const {
    return asked_ && !accepted_ && OfferShown();
}

std::optional<TapTarget> VisitorPolicy::Offer(BotContext& context) {
    // The first call for an offer starts its clock. Begun at 100, the wait is given up once the
    // time is past 106.
    if (offerSince_ < 0)
        offerSince_ = context.now;
    if (context.now - offerSince_ > kOfferPatience) {
        accepted_ = true;  // no advert came ready: let the window be closed
        return std::nullopt;
    }
    if (!WindowView::Settled(kOfferWindow))
        return std::nullopt;
    auto tap = ScreenProbe::UiTap(WindowView::Part(kOfferWindow, kAcceptButton), "accept_offer",
                                  context.random);
    // From here Holding is false and Next goes back to the floor, so the button is not tapped
    // twice.
    if (tap)
        accepted_ = true;
    return tap;
}

std::optional<TapTarget> VisitorPolicy::Floor(BotContext& context) {
    const bool takesOffers = PlatformSdk::Instance().IsPresent();
    struct Seen {
        Kind kind;
        engine::BoxCollider2D* collider;
    };
    std::vector<Seen> seen;
    engine::BoxCollider2D::ForEachActive([&](engine::BoxCollider2D& collider) {
        if (auto kind = Classify(collider.gameObject(), takesOffers, asked_.get()))
            seen.push_back({*kind, &collider});
    });
    // A stable sort keeps the walk's order among objects of equal rank.
    std::stable_sort(seen.begin(), seen.end(),
                     [](const Seen& a, const Seen& b) { return a.kind.rank < b.kind.rank; });
    // Despite its name this accepts a collider of any kind this policy would tap, so a spot where
    // a thief stands in front of litter still counts.
    const auto sameKind = [&](const engine::BoxCollider2D& c) {
        return Classify(c.gameObject(), takesOffers, asked_.get()).has_value();
    };
    for (const Seen& s : seen) {
        const auto tap = ScreenProbe::WorldSpot(*s.collider, context.random, sameKind);
        if (!tap)
            continue;
        // What the finger will hit can therefore differ from s, so the report name and asked_ are
        // taken from the object hit.
        engine::GameObject& hit = tap->hit->gameObject();
        const auto kind = Classify(hit, takesOffers, asked_.get());
        if (auto* rep = hit.GetComponent<CharacterYiYaoDaiBiao>()) {
            asked_ = rep;
            accepted_ = false;
            // Clears the clock of an earlier offer, which would otherwise use up the patience for
            // this one at once.
            offerSince_ = -1;
        }
        return TapTarget::Tap(kind ? kind->name : s.kind.name, tap->screen);
    }
    return std::nullopt;
}

std::optional<TapTarget> VisitorPolicy::Next(BotContext& context) {
    if (asked_ && !accepted_ && OfferShown())
        return Offer(context);
    if (asked_ && !asked_->OnVisit())
        asked_ = nullptr;  // that visit is over; the next one may be asked again
    return Floor(context);
}
