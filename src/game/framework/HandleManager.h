#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/framework/CallbackList.h"
#include "game/framework/FlyResType.h"
#include "game/framework/Notify.h"

// The event hub. OnNotify applies the task and achievement progress a kind stands for and then
// redraws every HUD subscriber. Six callback lists carry the other changes; views subscribe
// while enabled and unsubscribe (by the id Add returned) when disabled or destroyed.
class HandleManager {
  public:
    // texts: the kind's values as decimal texts (see Notify).
    static void OnNotify(Notify kind, const std::vector<std::string>& texts = {});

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

    static int SubscribeHUDModify(CallbackList<>::Callback callback);
    static void UnsubscribeHUDModify(int id);
    static int SubscribeAdornModify(CallbackList<int>::Callback callback);
    static void UnsubscribeAdornModify(int id);
    static int SubscribeLanguageModify(CallbackList<>::Callback callback);
    static void UnsubscribeLanguageModify(int id);

    static void OnHUDModify();
    static void OnAdornModify(int groupId);
    static void OnAdornBought(int groupId, int position);
    static void OnUIResModify(FlyResType type = FlyResType::none);
    static void OnRefreshTimerModifyHandle();
    static void OnLanguageModify();

    // How often each kind was raised this run, in kind order, raised kinds only; a value
    // outside the enumeration is named by its number.
    static std::vector<std::pair<std::string, int>> NotifyCounts();

    // Empties every list and the counts (tests).
    static void ResetForTests();
};
