/*
 * Picks the bot's next tap on the hospital floor. Each turn Look gathers the colliders worth a tap
 * and sorts them, Next tries those on the camera's screen, and only if none can be tapped does it
 * use an arrow to change screens. The last tap's position feeds the next sort, and Remember counts
 * repeated hits so that Ignored can hide a stubborn object from later looks.
 */
#include "game/debug/FloorPolicy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "game/debug/BotRandom.h"
#include "game/debug/ScreenProbe.h"
#include "game/economy/DropCoin.h"
#include "game/economy/DropPrestige.h"
#include "game/floor/GameManager.h"
#include "game/floor/GuestBubbleControl.h"
#include "game/ui/UIControl.h"

namespace {

struct Kind {
    const char* name;
    int rank;
};

// What a tappable floor object is to the bot, or nothing. (A tap on a coin takes its whole
// payment group, so the rest of the group is gone by the next look.)
std::optional<Kind> Classify(const engine::GameObject& object) {
    // A hidden bubble or a collected drop falls through to the next test, so an object counts only
    // for what it still offers.
    if (const auto* bubble = object.GetComponent<GuestBubbleControl>();
        bubble != nullptr && bubble->IsShown())
        return Kind{"bubble", 0};
    if (const auto* drop = object.GetComponent<DropPrestige>();
        drop != nullptr && !drop->isCollected)
        return Kind{"prestige", 1};
    if (const auto* coin = object.GetComponent<DropCoin>(); coin != nullptr && !coin->isCollected)
        return Kind{"coin", 2};
    return std::nullopt;
}

// Screens are one width apart and centred on multiples of it. With a width of 10, x = 14 rounds to
// screen 1 and x = -6 to screen -1. Without a manager or a width, everything counts as being on
// the home screen.
int ScreenOf(const engine::GameObject& object) {
    const float width = GameManager::GetScreenWidthSpace();
    if (!GameManager::Instance || width <= 0)
        return FloorPolicy::kHomeScreen;
    return static_cast<int>(std::lround(object.transform().position().x / width));
}

// The squared distance sorts the same way as the distance itself and saves the root.
float Distance2(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

bool FloorPolicy::Ignored(const engine::GameObject& object, double now) {
    // Expired entries and empty references are dropped on each call, so the list stays short and
    // an object becomes tappable again when its time is up.
    std::erase_if(ignored_, [now](const Ignore& i) { return !i.object || i.until <= now; });
    return std::any_of(ignored_.begin(), ignored_.end(),
                       [&](const Ignore& i) { return i.object.get() == &object; });
}

// Counts hits in a row on one object. The first sets repeats_ to 1 and the third puts the object
// on the ignore list for ten seconds; a hit on something else in between starts the count anew.
void FloorPolicy::Remember(engine::GameObject& object, double now) {
    if (lastObject_.get() == &object) {
        if (++repeats_ >= kTapsBeforeGivingUp) {
            ignored_.push_back({engine::Ref<engine::GameObject>(&object), now + kIgnoreSeconds});
            // lastObject_ stays set, so the count restarts from 0 and the object gets three more
            // taps once it is no longer ignored.
            repeats_ = 0;
        }
    } else {
        lastObject_.Reset(&object);
        repeats_ = 1;
    }
}

std::vector<FloorPolicy::Seen> FloorPolicy::Look(BotContext& context) {
    std::vector<Seen> seen;
    engine::BoxCollider2D::ForEachActive([&](engine::BoxCollider2D& collider) {
        engine::GameObject& object = collider.gameObject();
        const auto kind = Classify(object);
        if (!kind || Ignored(object, context.now))
            return;
        const auto at = ScreenProbe::WorldToScreen(collider.WorldBounds().Center());
        seen.push_back({kind->name, kind->rank, &collider, ScreenOf(object),
                        at ? Distance2(*at, lastTap_) : 0});
    });
    // Rank decides first and distance only within a rank, so a far bubble still goes before a near
    // coin. Ties keep the order in which the colliders were visited.
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.distance2 < b.distance2;
    });
    return seen;
}

// Any screen not to the left is taken to be on the right, so callers must pass one other than the
// current. A tap only sets the direction; later turns look again and tap on if needed.
std::optional<TapTarget> FloorPolicy::ArrowTowards(int screen, BotContext& context) {
    const UIControl* hud = UIControl::Instance.get();
    if (hud == nullptr)
        return std::nullopt;
    engine::GameObject* arrow = screen < GameManager::currCameraStandScreenIndex()
                                    ? hud->arrowLeft.get()
                                    : hud->arrowRight.get();
    if (arrow == nullptr)
        return std::nullopt;
    const auto spot = ScreenProbe::UiSpot(*arrow, context.random);
    if (!spot)
        return std::nullopt;
    return TapTarget::Tap("arrow", *spot);
}

std::optional<TapTarget> FloorPolicy::Next(BotContext& context) {
    const std::vector<Seen> seen = Look(context);
    const int here =
        GameManager::Instance ? GameManager::currCameraStandScreenIndex() : kHomeScreen;
    // Whatever worth a tap lies on top of a target is as good a tap.
    const auto worthATap = [&](const engine::BoxCollider2D& c) {
        return Classify(c.gameObject()).has_value() && !Ignored(c.gameObject(), context.now);
    };
    for (const Seen& s : seen) {
        if (s.screen != here)
            continue;
        // A target without a free spot is skipped, not waited for, so the next best on this screen
        // gets its chance.
        const auto tap = ScreenProbe::WorldSpot(*s.collider, context.random, worthATap);
        if (!tap)
            continue;
        lastTap_ = tap->screen;
        // The tap may land on another object lying over the target, so the count and the name go
        // by the object hit.
        engine::GameObject& object = tap->hit->gameObject();
        Remember(object, context.now);
        return TapTarget::Tap(Classify(object)->name, tap->screen);
    }
    // Without the manager there is no camera screen to leave, so the arrows are not used.
    if (!GameManager::Instance)
        return std::nullopt;
    // Nothing to tap here: go where something waits, else home.
    for (const Seen& s : seen) {
        if (s.screen != here)
            return ArrowTowards(s.screen, context);
    }
    if (here != kHomeScreen)
        return ArrowTowards(kHomeScreen, context);
    return std::nullopt;
}
