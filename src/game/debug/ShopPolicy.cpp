/*
 * Runs one purchase trip as a chain of steps, where each Next call gives at most one tap or drag
 * and returning nothing means waiting. Start fixes choice_ for the whole trip, and PickTab, Item,
 * Buy and Finish follow it through the management window and back out. A step moves on as soon as
 * its tap is handed out, so the step after it has to check for itself that the screen has caught
 * up. errand_ keeps the current step and its deadline, which ends any wait that leads nowhere.
 */
#include "game/debug/ShopPolicy.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/debug/BotRandom.h"
#include "game/debug/ScreenProbe.h"
#include "game/debug/WindowView.h"
#include "game/platform/PlatformSdk.h"
#include "game/ui/BingZhengWindowControl.h"
#include "game/ui/EmployeeInforControl.h"
#include "game/ui/ItemBingZhengControl.h"
#include "game/ui/ItemEmployeeControl.h"
#include "game/ui/ItemSheShiIconControl.h"
#include "game/ui/ManageWindowControl.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SheShiWindowControl.h"
#include "game/ui/UIControl.h"

namespace {

constexpr const char* kManage = "p_jingying";
constexpr const char* kFacility = "p_sheshi";
constexpr const char* kIllness = "p_bingzhengInfor";
constexpr const char* kStaff = "p_employeeInfor";
// Scroll views slower than this (canvas units a second) are still enough to tap in.
constexpr float kStillSpeed = 60;

ManageWindowControl* Manage() {
    return dynamic_cast<ManageWindowControl*>(WindowView::Open(kManage));
}

// Squares are compared, which saves the root. A velocity of (36, 48) gives 3600, exactly the
// limit, and still counts as standing.
bool Moving(const engine::ScrollRect& scroll) {
    const engine::Vec2 v = scroll.velocity();
    return v.x * v.x + v.y * v.y > kStillSpeed * kStillSpeed;
}

// A drag inside the scroll view that brings `item` towards the middle of its viewport.
std::optional<TapTarget> ScrollTo(engine::ScrollRect& scroll, engine::GameObject& item) {
    // Without a viewport of its own the scroll view's whole rectangle is what the item has to come
    // into.
    auto* viewRect = scroll.viewport ? scroll.viewport.get()
                                     : scroll.gameObject().GetComponent<engine::RectTransform>();
    auto* itemRect = item.GetComponent<engine::RectTransform>();
    if (viewRect == nullptr || itemRect == nullptr)
        return std::nullopt;
    const engine::Rect view = viewRect->screenBounds();
    const engine::Vec2 centre = view.Center();
    // How far the content has to move, at most 45% of the view per drag. In a view 1000 high, an
    // item 800 below the centre gives 450, dragged from 225 below the centre to 225 above it, so
    // the finger stays inside the view. Farther items take several drags.
    engine::Vec2 by = centre - itemRect->screenBounds().Center();
    by.x = scroll.horizontal ? std::clamp(by.x, -view.width * 0.45f, view.width * 0.45f) : 0;
    by.y = scroll.vertical ? std::clamp(by.y, -view.height * 0.45f, view.height * 0.45f) : 0;
    // The item is centred already, or is off only along an axis that does not scroll, so a drag
    // would change nothing.
    if (by.x == 0 && by.y == 0)
        return std::nullopt;
    return TapTarget::Drag("scroll", centre - by * 0.5f, centre + by * 0.5f);
}

}  // namespace

void ShopPolicy::Go(Step step, double now, double seconds) {
    errand_.Go(step, now, seconds);
}

void ShopPolicy::GiveUp(double now) {
    errand_.GiveUp(now, kAfterGivingUp);
}

// An advert has to earn its place: the gap must be over, the library present and the ordinary
// choice not the main task's. Even then it beats an affordable purchase only when the advert
// itself is for the main task; with nothing affordable, any advert purchase will do.
std::optional<ShopChoice> ShopPolicy::Choose(double now) {
    auto best = ShopChoice::Best();
    if (now < nextAdvert_ || !PlatformSdk::Instance().IsPresent() || (best && best->mainTask))
        return best;
    auto byAdvert = ShopChoice::ByAdvert();
    if (!byAdvert || (best && !byAdvert->mainTask))
        return best;
    // The gap runs from the choice, not from the advert, so a trip that ends early uses it up too.
    nextAdvert_ = now + kAdvertBuyGap;
    return byAdvert;
}

std::optional<TapTarget> ShopPolicy::Start(BotContext& context) {
    if (context.now < errand_.nextLook || !WindowView::OpenNames().empty())
        return std::nullopt;
    // Set before choosing, so a look that finds nothing to buy also waits for the next one instead
    // of reading the tables every frame.
    errand_.nextLook = context.now + context.random.Range(kLookMin, kLookMax);
    const auto choice = Choose(context.now);
    if (!choice)
        return std::nullopt;
    MenuButton* menu = MenuButton::Find(MenuButton::kMenu);
    auto tap =
        ScreenProbe::UiTap(menu != nullptr ? &menu->gameObject() : nullptr, "menu", context.random);
    // The trip begins only with a real tap on the menu button. Without one the step stays Idle,
    // choice_ keeps its old value and the next look chooses afresh.
    if (tap) {
        choice_ = *choice;
        scrolls_ = 0;
        Go(Step::OpenMenu, context.now);
    }
    return tap;
}

// Taps one toggle per call and stays in this step until the wanted ones are on, the outer tab
// before the inner one. A tab tap does not restart the step, so both share one deadline. With
// nothing left to switch it goes on to PickItem within the same call.
std::optional<TapTarget> ShopPolicy::PickTab(BotContext& context) {
    ManageWindowControl* manage = Manage();
    if (manage == nullptr)
        return std::nullopt;
    engine::Toggle* top = choice_.staff     ? manage->toggle_yuangong.get()
                          : choice_.illness ? manage->toggle_bingzheng.get()
                                            : manage->toggle_sheshi.get();
    if (top != nullptr && !top->isOn())
        return ScreenProbe::UiTap(&top->gameObject(), "tab", context.random);
    if (!choice_.illness && !choice_.staff) {
        engine::Toggle* inner = choice_.region == 0 ? manage->toggle_sheshi_menzhen.get()
                                                    : manage->toggle_sheshi_yaofang.get();
        if (inner != nullptr && !inner->isOn())
            return ScreenProbe::UiTap(&inner->gameObject(), "tab", context.random);
    }
    Go(Step::PickItem, context.now);
    return PickItem(context);
}

// Finds the row or icon anew on each call, so no pointer is kept across frames while the tabs
// rebuild. Staff and illness rows are matched by group alone; a facility has an icon per level and
// needs both numbers.
engine::GameObject* ShopPolicy::Item() const {
    ManageWindowControl* manage = Manage();
    if (manage == nullptr)
        return nullptr;
    if (choice_.staff) {
        for (ItemEmployeeControl* row :
             manage->gameObject().GetComponentsInChildren<ItemEmployeeControl>()) {
            if (row->groupId == choice_.group)
                return &row->gameObject();
        }
        return nullptr;
    }
    if (choice_.illness) {
        for (ItemBingZhengControl* row :
             manage->gameObject().GetComponentsInChildren<ItemBingZhengControl>()) {
            if (row->groupId == choice_.group)
                return &row->gameObject();
        }
        return nullptr;
    }
    for (ItemSheShiIconControl* icon :
         manage->gameObject().GetComponentsInChildren<ItemSheShiIconControl>()) {
        // hasData comes first, so an icon that was not filled in cannot match on leftover numbers.
        if (icon->hasData && icon->data.Group == choice_.group && icon->data.Level == choice_.level)
            return &icon->gameObject();
    }
    return nullptr;
}

std::optional<TapTarget> ShopPolicy::PickItem(BotContext& context) {
    engine::GameObject* item = Item();
    if (item == nullptr)
        return std::nullopt;  // the tab is still switching; the deadline ends a wait in vain
    engine::ScrollRect* scroll = item->GetComponentInParent<engine::ScrollRect>();
    // On a list still in motion the spot worked out now would no longer be over the item when the
    // tap lands.
    if (scroll != nullptr && (Moving(*scroll) || scroll->dragging()))
        return std::nullopt;
    // A tap is tried before any drag, so an item already in view costs no scrolling.
    if (auto tap = ScreenProbe::UiTap(item, "item", context.random)) {
        Go(Step::Buy, context.now);
        return tap;
    }
    // With the drags used up nothing renews the step's time any more, so the deadline ends the
    // trip.
    if (scroll == nullptr || scrolls_ >= kMaxScrolls)
        return std::nullopt;
    auto drag = ScrollTo(*scroll, *item);
    if (drag) {
        ++scrolls_;
        Go(Step::PickItem, context.now);  // the list moved: a new step's time
    }
    return drag;
}

std::optional<TapTarget> ShopPolicy::Buy(BotContext& context) {
    const char* window = choice_.staff ? kStaff : choice_.illness ? kIllness : kFacility;
    if (!WindowView::Settled(window))
        return std::nullopt;
    engine::Button* buy = nullptr;
    const char* kind = choice_.staff ? "hire" : choice_.illness ? "learn" : "buy";
    // Level 0 means nobody is hired yet, so the buy button is used; from level 1 on it is the
    // upgrade button. Both go into the report as "hire".
    if (choice_.staff) {
        if (auto* w = UIControl::GetWindow<EmployeeInforControl>(window))
            buy = choice_.level == 0 ? w->bt_buy.get() : w->bt_upgrade.get();
    } else if (choice_.illness) {
        if (auto* w = UIControl::GetWindow<BingZhengWindowControl>(window))
            buy = w->bt_buy.get();
    } else if (auto* w = UIControl::GetWindow<SheShiWindowControl>(window)) {
        buy = choice_.advert ? w->bt_adsBuy.get() : w->bt_buy.get();
        if (choice_.advert)
            kind = "ads_buy";
    }
    auto tap =
        ScreenProbe::UiTap(buy != nullptr ? &buy->gameObject() : nullptr, kind, context.random);
    // Finish gets 12 seconds instead of 6 after an advert button, as its time also has to cover
    // the advert.
    if (tap)
        Go(Step::Finish, context.now, choice_.advert ? kAdvertSeconds : kStepSeconds);
    return tap;
}

std::optional<TapTarget> ShopPolicy::Finish(BotContext& context) {
    // A facility purchase and a hire close every window themselves; learning closes the illness
    // window and an upgrade leaves the staff window open, over the management window, which the
    // bot closes as it opened them.
    const std::vector<std::string> open = WindowView::OpenNames();
    // No window left open is what ends a trip, whether or not the purchase went through.
    if (open.empty()) {
        errand_.step = Step::Idle;
        return std::nullopt;
    }
    // The order matters: the detail windows lie over the management window and have to go first.
    // One window is handled per call, and one still animating is waited for.
    for (const char* name : {kStaff, kIllness, kFacility, kManage}) {
        if (WindowView::Open(name) == nullptr)
            continue;
        if (!WindowView::Settled(name))
            return std::nullopt;
        return ScreenProbe::UiTap(WindowView::Part(name, WindowBase::kCloseButton), "close",
                                  context.random);
    }
    // Some other window is open. It is not this trip's to close, so the step waits for it to go or
    // for the deadline.
    return std::nullopt;
}

// The deadline is checked before the step, so an overdue trip hands out no further tap.
std::optional<TapTarget> ShopPolicy::Next(BotContext& context) {
    if (errand_.Overdue(context.now)) {
        GiveUp(context.now);
        return std::nullopt;
    }
    switch (errand_.step) {
        case Step::Idle:
            return Start(context);
        case Step::OpenMenu:
            if (!WindowView::Settled(kManage))
                return std::nullopt;
            Go(Step::PickTab, context.now);
            return PickTab(context);
        case Step::PickTab:
            return PickTab(context);
        case Step::PickItem:
            return PickItem(context);
        case Step::Buy:
            return Buy(context);
        case Step::Finish:
            return Finish(context);
    }
    return std::nullopt;
}
