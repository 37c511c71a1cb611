/*
 * Decides which analytics events go out and keeps the saved values behind that choice. Load works
 * out from the first start time whether the user is still new, SetRVADS counts an advert, and
 * OnAnalytcsEvents checks these values before Send passes the name to KorvuManager. Adverts must
 * be counted before their events are reported.
 */
#include "game/platform/AnalyticsManager.h"

#include <climits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/platform/KorvuManager.h"
#include "game/save/SaveReader.h"

namespace {
// Held in a function so that it exists on first use; after ResetForTests the next Instance call
// builds and loads a fresh manager.
std::unique_ptr<AnalyticsManager>& Live() {
    static std::unique_ptr<AnalyticsManager> live;
    return live;
}

std::map<std::string, int>& Sent() {
    static std::map<std::string, int> sent;
    return sent;
}

using engine::PlayerPrefs;

bool IsNewUser() {
    // A missing key reads as 0, so a user is new until Load writes 1.
    return SaveReader::ReadInt(AnalyticsManager::kIsNewUserKey, 0) == 0;
}

// An advert counter; a negative one is damage.
int AdsCount(const char* key) {
    return SaveReader::ReadInt(key, 0, 0);
}

void CountAdvert(const char* key) {
    const int count = AdsCount(key);
    // Stays at INT_MAX, since adding 1 there would overflow.
    PlayerPrefs::SetInt(key, count < INT_MAX ? count + 1 : count);
}

// The stored first start in any of the texts the game writes.
std::optional<engine::DateTime> ParseFirstOpen(const std::string& text) {
    // The local form goes first because Load writes it; the other two are tried only when it
    // fails.
    if (auto t = engine::DateTime::TryParseLocal(text))
        return t;
    if (auto t = engine::DateTime::TryParseIso(text))
        return t;
    return engine::DateTime::TryParseInvariant(text);
}
}  // namespace

// These texts are both what is sent and the keys of SentCounts, so changing one changes the event
// itself.
const char* AnalyticsEventName(AnalyticsType type) {
    switch (type) {
        case AnalyticsType::dailytask_all:
            return "dailytask_alll";
        case AnalyticsType::dailytask_alll_newuser:
            return "dailytask_alll_newuser";
        case AnalyticsType::firstday_ads_RV_complete5:
            return "firstday_ads_RV_complete5";
        case AnalyticsType::firstday_ads_RV_complete1:
            return "firstday_ads_RV_complete1";
        case AnalyticsType::quest_reward_free_10RV:
            return "quest_reward_free_10RV";
        case AnalyticsType::finish_tutorial:
            return "finish_tutorial";
        case AnalyticsType::ui_click_guide:
            return "ui_click_guide";
    }
    return "";
}

AnalyticsManager& AnalyticsManager::Instance() {
    if (!Live()) {
        Live() = std::make_unique<AnalyticsManager>();
        Live()->Load();
    }
    return *Live();
}

void AnalyticsManager::ResetForTests() {
    Live().reset();
    Sent().clear();
}

const std::map<std::string, int>& AnalyticsManager::SentCounts() {
    return Sent();
}

void AnalyticsManager::Send(AnalyticsType type) {
    const std::string name = AnalyticsEventName(type);
    ++Sent()[name];
    KorvuManager::CustomEvent(name);
}

void AnalyticsManager::OnAnalytcsEvents(AnalyticsType type) {
    switch (type) {
        case AnalyticsType::dailytask_all:
            Send(AnalyticsType::dailytask_all);
            // One report can send two events; the second passes its own new-user check.
            OnAnalytcsEvents(AnalyticsType::dailytask_alll_newuser);
            break;
        case AnalyticsType::dailytask_alll_newuser:
            if (IsNewUser())
                Send(type);
            break;
        case AnalyticsType::firstday_ads_RV_complete1:
        case AnalyticsType::firstday_ads_RV_complete5: {
            // Refreshes the new-user flag, as a day may have passed since the manager was created.
            Load();
            const int wanted = type == AnalyticsType::firstday_ads_RV_complete1 ? 1 : 5;
            // An exact match, so the event belongs to one advert: with a count of 6 neither the
            // first nor the fifth is reported.
            if (IsNewUser() && AdsCount(kNewUserAdsKey) == wanted)
                Send(type);
            break;
        }
        case AnalyticsType::quest_reward_free_10RV:
            // OnNewDays sets this counter back to 0, so the event can go out again after a reset.
            if (AdsCount(kUserAdsKey) == 10)
                Send(type);
            break;
        case AnalyticsType::finish_tutorial:
        case AnalyticsType::ui_click_guide:
            Send(type);
            break;
    }
}

void AnalyticsManager::SetRVADS() {
    // This counter stops growing once the user is no longer new.
    if (IsNewUser())
        CountAdvert(kNewUserAdsKey);
    CountAdvert(kUserAdsKey);
}

void AnalyticsManager::OnNewDays() {
    // The new-user counter is left alone and runs on across days.
    PlayerPrefs::SetInt(kUserAdsKey, 0);
}

void AnalyticsManager::Load() {
    // Read once, so that the stored time and the age check use the same moment.
    const engine::DateTime now = engine::Clock::Now();
    engine::DateTime firstOpen = now;
    const bool stored =
        SaveReader::ReadWith(kFirstOpenTimeKey, [&firstOpen](const std::string& text) {
            const auto parsed = ParseFirstOpen(text);
            // Raised before firstOpen is assigned, so an unreadable text leaves it at now.
            if (!parsed)
                throw std::invalid_argument("not a date-time");
            firstOpen = *parsed;
        });
    // Missing or unreadable: this start counts as the first, once.
    if (!stored)
        PlayerPrefs::SetString(kFirstOpenTimeKey, now.ToLocalText());
    // The flag only goes from 0 to 1 here, so later starts have nothing left to check.
    if (!IsNewUser())
        return;
    // Counts elapsed days, not calendar dates: after a first start at 20:00 the user is still new
    // at 08:00 the next morning and stops being new from 20:00 on, at the next Load.
    if ((now - firstOpen).WholeDays() >= 1)
        PlayerPrefs::SetInt(kIsNewUserKey, 1);
}
