#include "game/platform/AnalyticsManager.h"

#include <memory>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/platform/KorvuManager.h"

namespace {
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
    return PlayerPrefs::GetInt(AnalyticsManager::kIsNewUserKey) == 0;
}

// The stored first start in any of the texts the game writes.
std::optional<engine::DateTime> ParseFirstOpen(const std::string& text) {
    if (auto t = engine::DateTime::TryParseLocal(text))
        return t;
    if (auto t = engine::DateTime::TryParseIso(text))
        return t;
    return engine::DateTime::TryParseInvariant(text);
}
}  // namespace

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
            OnAnalytcsEvents(AnalyticsType::dailytask_alll_newuser);
            break;
        case AnalyticsType::dailytask_alll_newuser:
            if (IsNewUser())
                Send(type);
            break;
        case AnalyticsType::firstday_ads_RV_complete1:
        case AnalyticsType::firstday_ads_RV_complete5: {
            Load();
            const int wanted = type == AnalyticsType::firstday_ads_RV_complete1 ? 1 : 5;
            if (IsNewUser() && PlayerPrefs::GetInt(kNewUserAdsKey) == wanted)
                Send(type);
            break;
        }
        case AnalyticsType::quest_reward_free_10RV:
            if (PlayerPrefs::GetInt(kUserAdsKey) == 10)
                Send(type);
            break;
        case AnalyticsType::finish_tutorial:
        case AnalyticsType::ui_click_guide:
            Send(type);
            break;
    }
}

void AnalyticsManager::SetRVADS() {
    if (IsNewUser())
        PlayerPrefs::SetInt(kNewUserAdsKey, PlayerPrefs::GetInt(kNewUserAdsKey) + 1);
    PlayerPrefs::SetInt(kUserAdsKey, PlayerPrefs::GetInt(kUserAdsKey) + 1);
}

void AnalyticsManager::OnNewDays() {
    PlayerPrefs::SetInt(kUserAdsKey, 0);
}

void AnalyticsManager::Load() {
    const engine::DateTime now = engine::Clock::Now();
    const std::string stored = PlayerPrefs::GetString(kFirstOpenTimeKey);
    engine::DateTime firstOpen = now;
    if (stored.empty()) {
        PlayerPrefs::SetString(kFirstOpenTimeKey, now.ToLocalText());
    } else if (const auto parsed = ParseFirstOpen(stored)) {
        firstOpen = *parsed;
    } else {
        engine::Log::Error(std::string(kFirstOpenTimeKey) + ": not a date-time: " + stored);
    }
    if (!IsNewUser())
        return;
    if ((now - firstOpen).WholeDays() >= 1)
        PlayerPrefs::SetInt(kIsNewUserKey, 1);
}
