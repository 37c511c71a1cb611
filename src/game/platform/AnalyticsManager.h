#pragma once

#include <map>
#include <string>

#include "game/platform/AnalyticsType.h"

// Decides which analytics events go to the publisher's library, from a few counters in the
// preference store: "IsNewUser" (0 within the first day of play), "IsNewUserRVADS" (rewarded
// adverts watched within it) and "userRVADS" (rewarded adverts since the last new day). The
// advert events fire on equality, so each fires once per count.
//
//   AnalyticsManager::Instance().OnAnalytcsEvents(AnalyticsType::finish_tutorial);
class AnalyticsManager {
  public:
    static constexpr const char* kFirstOpenTimeKey = "FirstOpenTime";
    static constexpr const char* kIsNewUserKey = "IsNewUser";
    static constexpr const char* kNewUserAdsKey = "IsNewUserRVADS";
    static constexpr const char* kUserAdsKey = "userRVADS";

    // Made (running the first-day test) on first use.
    static AnalyticsManager& Instance();
    static void ResetForTests();

    void OnAnalytcsEvents(AnalyticsType type);
    // Counts one watched rewarded advert.
    void SetRVADS();
    // A new day: the daily advert count starts again.
    void OnNewDays();
    // The first-day test: a whole day after the first start the player is no longer new. The
    // first start is written when nobody has written it yet.
    void Load();

    // Events sent this run, by name.
    static const std::map<std::string, int>& SentCounts();

  private:
    void Send(AnalyticsType type);
};
