/*
 * Passes the game's change events to their subscribers through static callback lists. Each On...
 * raiser for a list invokes it synchronously, so subscribers have run by the time the raiser
 * returns. OnNotify also counts the notification by kind and offers it to one installed rows
 * function before refreshing the HUD. A separate version number marks changes to the adorns, so a
 * reader can compare numbers instead of subscribing.
 */
#include "game/framework/HandleManager.h"

#include <map>

#include "engine/core/Log.h"

namespace {

// Held in a function so that the map is built on first use, whatever order the program's other
// statics are initialised in. The callback lists below follow the same pattern.
std::map<int, int>& Counts() {
    static std::map<int, int> counts;
    return counts;
}

uint64_t& TheAdornVersion() {
    // Starts at 1, so a reader that remembers 0 finds its copy out of date at the first
    // comparison.
    static uint64_t version = 1;
    return version;
}

std::string KindName(Notify kind) {
    const char* name = NotifyName(kind);
    return name != nullptr ? name : std::to_string(static_cast<int>(kind));
}

HandleManager::Rows& InstalledRows() {
    static HandleManager::Rows rows = nullptr;
    return rows;
}

}  // namespace

void HandleManager::OnNotify(Notify kind, const NotifyData& data) {
    // Counted before any handler runs, so a handler that reads NotifyCounts finds this
    // notification included.
    ++Counts()[static_cast<int>(kind)];
    if (const Rows rows = InstalledRows())
        rows(kind, data);
    OnHUDModify();
}

// Holds one function at a time: a later call replaces the earlier one, and null makes OnNotify
// skip this step.
void HandleManager::SetRows(Rows rows) {
    InstalledRows() = rows;
}

CallbackList<>& HandleManager::HUDModifyHandle() {
    static CallbackList<> list;
    return list;
}

CallbackList<int>& HandleManager::AdornModifyHandle() {
    static CallbackList<int> list;
    return list;
}

CallbackList<int, int>& HandleManager::AdornBoughtHandle() {
    static CallbackList<int, int> list;
    return list;
}

CallbackList<FlyResType>& HandleManager::UIResModifyHandle() {
    static CallbackList<FlyResType> list;
    return list;
}

CallbackList<>& HandleManager::TimerModifyHandle() {
    static CallbackList<> list;
    return list;
}

CallbackList<>& HandleManager::LanguageModifyHandle() {
    static CallbackList<> list;
    return list;
}

CallbackList<>& HandleManager::ScreenModifyHandle() {
    static CallbackList<> list;
    return list;
}

CallbackList<FlyResType, int>& HandleManager::RewardFlyHandle() {
    static CallbackList<FlyResType, int> list;
    return list;
}

CallbackList<const std::string&>& HandleManager::TipsHandle() {
    static CallbackList<const std::string&> list;
    return list;
}

int HandleManager::SubscribeHUDModify(CallbackList<>::Callback callback) {
    return HUDModifyHandle().Add(std::move(callback));
}

void HandleManager::UnsubscribeHUDModify(int id) {
    // An id of 0 matches no entry, so unsubscribing something that was not subscribed has no
    // effect.
    HUDModifyHandle().Remove(id);
}

int HandleManager::SubscribeAdornModify(CallbackList<int>::Callback callback) {
    return AdornModifyHandle().Add(std::move(callback));
}

void HandleManager::UnsubscribeAdornModify(int id) {
    AdornModifyHandle().Remove(id);
}

int HandleManager::SubscribeLanguageModify(CallbackList<>::Callback callback) {
    return LanguageModifyHandle().Add(std::move(callback));
}

void HandleManager::UnsubscribeLanguageModify(int id) {
    LanguageModifyHandle().Remove(id);
}

void HandleManager::OnHUDModify() {
    HUDModifyHandle().Invoke();
}

void HandleManager::OnAdornModify(int groupId) {
    // Raised before the subscribers are called, so one that compares versions in its callback
    // already sees the new number.
    ++TheAdornVersion();
    AdornModifyHandle().Invoke(groupId);
}

uint64_t HandleManager::AdornVersion() {
    return TheAdornVersion();
}

// Marks remembered adorn data as out of date without calling the AdornModify subscribers, unlike
// OnAdornModify.
void HandleManager::OnAdornsReloaded() {
    ++TheAdornVersion();
}

void HandleManager::OnAdornBought(int groupId, int position) {
    AdornBoughtHandle().Invoke(groupId, position);
}

void HandleManager::OnUIResModify(FlyResType type) {
    UIResModifyHandle().Invoke(type);
}

void HandleManager::OnRefreshTimerModifyHandle() {
    TimerModifyHandle().Invoke();
}

void HandleManager::OnLanguageModify() {
    LanguageModifyHandle().Invoke();
}

void HandleManager::OnScreenModify() {
    ScreenModifyHandle().Invoke();
}

void HandleManager::OnRewardFly(FlyResType type, int icons) {
    RewardFlyHandle().Invoke(type, icons);
}

void HandleManager::OnShowTips(const std::string& text) {
    // With nobody subscribed to show the tip, its text goes to the log instead of being lost.
    if (TipsHandle().Empty()) {
        engine::Log::Info("tip: " + text);
        return;
    }
    TipsHandle().Invoke(text);
}

std::vector<std::pair<std::string, int>> HandleManager::NotifyCounts() {
    std::vector<std::pair<std::string, int>> counts;
    // The map is ordered by key, so the result is sorted by the kind's number and leaves out kinds
    // not yet notified. A kind without a name appears as its number.
    for (const auto& [kind, count] : Counts()) {
        counts.emplace_back(KindName(static_cast<Notify>(kind)), count);
    }
    return counts;
}

void HandleManager::ResetForTests() {
    HUDModifyHandle().Clear();
    AdornModifyHandle().Clear();
    AdornBoughtHandle().Clear();
    UIResModifyHandle().Clear();
    TimerModifyHandle().Clear();
    LanguageModifyHandle().Clear();
    ScreenModifyHandle().Clear();
    TipsHandle().Clear();
    RewardFlyHandle().Clear();
    Counts().clear();
    // Moves the version on instead of setting it back to 1, because a reader that remembered 1
    // would then take its old data for current.
    ++TheAdornVersion();
}
