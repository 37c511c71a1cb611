#pragma once

#include <string>

// The game's wrappers around the publisher's platform class: each asks whether the library is
// in use (MyTools::IsPhonePlatform) and otherwise returns its fallback, so the game runs
// without the library.
class KorvuManager {
  public:
    static constexpr const char* kPlatformClass = "com.varnoki.game.KorvuPlatform";
    static constexpr const char* kAdvertClass = "com.varnoki.game.KorvuADPlatform";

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
