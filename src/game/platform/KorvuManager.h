#pragma once

#include <string>

#include "engine/core/Component.h"

// The game's wrappers around the publisher's platform class: each asks whether the library is
// in use (MyTools::IsPhonePlatform) and otherwise returns its fallback, so the game runs
// without the library.
//
// It is also the bridge object "KorvuPlatform" (made from "Prefabs/KorvuPlatform" on first use
// and kept across scenes) that receives the library's messages about adverts and rating.
class KorvuManager : public engine::Component {
  public:
    static constexpr const char* kPlatformClass = "com.varnoki.game.KorvuPlatform";
    static constexpr const char* kAdvertClass = "com.varnoki.game.KorvuADPlatform";
    static constexpr const char* kTemplate = "Prefabs/KorvuPlatform";
    static constexpr const char* kObjectName = "KorvuPlatform";
    static constexpr const char* kRewardSwitch = "incentive_ad_2";
    static constexpr int kRateRewardIcons = 10;

    // Adverts may be offered at all; the library says so with OnIncludeAd (without a library
    // the bridge allows them when it is made).
    static inline bool isIncludeAd = false;
    static inline int rewarded_rateValue = 50000;

    // The live bridge, made from the template when there is none.
    static KorvuManager& Instance();
    bool CanBeShowRewardAds() const;

    // Opens the store page; without a library the rating reward is granted at once.
    static void GotoMarket();

    // The library's messages.
    void OnIncludeAd(const std::string& text);
    void OnRateRewarde(const std::string& text);
    void OnShareRewarde() {}

    void Awake() override;
    void OnDestroy() override;

    static bool GetSwitchState(const std::string& key);                    // fallback true
    static std::string GetVexaRemoteConfigString(const std::string& key);  // fallback ""
    static std::string GetChannelName();                                   // fallback ""
    static void CustomEvent(const std::string& eventName);
    static void GameUiShow(const std::string& placement);
    static void GameUiClick(const std::string& placement);
    static void Share();
    static void ShowGameCenter();
    static void LeisureGameSubject();
    static void ShowUserProtocolDetail();
    static void ShowPrivacyPolicyDetail();
    static void ShowPrivacyPolicy();
    static void ShowChildUserProtocolDetail();
    static void ShowChildPrivacyPolicyDetail();
    static void OnLevelStart(const std::string& levelId);
    static void OnLevelGiveUp(const std::string& levelId);
    static void OnLevelFailed(const std::string& levelId);
    static void OnLevelFinish(const std::string& levelId);
    static void OnUnlockLevel(const std::string& levelId);
    static void SetBlockAd(bool block);
    static void SetPlayingGame(bool playing);
    // Hands quitting to the library. Without one, a desktop build quits by itself (there is
    // nobody else to ask); on a phone it does nothing.
    static void ExitSDK();
};
