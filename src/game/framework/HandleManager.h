#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/CallbackList.h"
#include "game/framework/FlyResType.h"
#include "game/framework/Notify.h"

// The event hub. OnNotify counts the kind, applies the task and achievement progress it stands
// for (the rows the tasks install) and then redraws every HUD subscriber. Callback lists carry
// the other changes; views subscribe while enabled and unsubscribe (by the id Add returned) when
// disabled or destroyed.
class HandleManager {
  public:
    static void OnNotify(Notify kind, const NotifyData& data = {});

    // The task and achievement rows of a notification; the tasks install theirs at start-up.
    using Rows = void (*)(Notify kind, const NotifyData& data);
    static void SetRows(Rows rows);

    // HUD changed: wallet, records, claims.
    static CallbackList<>& HUDModifyHandle();
    // A facility group's shown level changed.
    static CallbackList<int>& AdornModifyHandle();
    // The player bought a facility level (group, position), once the purchase is stored: the
    // hospital rescans and moves the camera to it, the HUD closes every window.
    static CallbackList<int, int>& AdornBoughtHandle();
    // A counter should catch up with the wallet; the HUD controller assigns itself here.
    static CallbackList<FlyResType>& UIResModifyHandle();
    // The half-second tick of the hospital controller.
    static CallbackList<>& TimerModifyHandle();
    static CallbackList<>& LanguageModifyHandle();
    // The camera came to rest on another screen of the floor (the HUD's arrows follow it).
    static CallbackList<>& ScreenModifyHandle();
    // A reward shown as `icons` icons of its kind flying from the middle of the HUD.
    static CallbackList<FlyResType, int>& RewardFlyHandle();
    // A short message for the player; the HUD shows it while it lives.
    static CallbackList<const std::string&>& TipsHandle();

    static int SubscribeHUDModify(CallbackList<>::Callback callback);
    static void UnsubscribeHUDModify(int id);
    static int SubscribeAdornModify(CallbackList<int>::Callback callback);
    static void UnsubscribeAdornModify(int id);
    static int SubscribeLanguageModify(CallbackList<>::Callback callback);
    static void UnsubscribeLanguageModify(int id);

    static void OnHUDModify();
    static void OnAdornModify(int groupId);
    // Rises with every adorn change and when the save records are made anew, so a facility
    // may keep what it read from its record until then.
    static uint64_t AdornVersion();
    static void OnAdornsReloaded();
    static void OnAdornBought(int groupId, int position);
    static void OnUIResModify(FlyResType type = FlyResType::none);
    static void OnRefreshTimerModifyHandle();
    static void OnLanguageModify();
    static void OnScreenModify();
    static void OnRewardFly(FlyResType type, int icons);
    // Shows the tip on the HUD, or logs it when no HUD listens.
    static void OnShowTips(const std::string& text);

    // How often each kind was raised this run, in kind order, raised kinds only; a value
    // outside the enumeration is named by its number.
    static std::vector<std::pair<std::string, int>> NotifyCounts();

    // Empties every list and the counts (tests).
    static void ResetForTests();
};
