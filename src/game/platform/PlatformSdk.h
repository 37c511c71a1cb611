#pragma once

#include <memory>
#include <string>

// The publisher's library as the game reaches it: the static calls of its platform class, of
// its advert class and the start-up flag request of the game's activity. Results the game waits
// for come back later as engine messages (object name, method, text) to the receivers below.
//
// One library is installed for the run (the command line's --sdk picks it); without one the
// absent library (NoSdk) answers. Main thread only.
class PlatformSdk {
  public:
    // Who the library's messages address: the bridge object (adverts, rating, sharing) and the
    // boot object (start-up flags).
    static constexpr const char* kBridgeObject = "KorvuPlatform";
    static constexpr const char* kBootObject = "FrameworkInit";

    virtual ~PlatformSdk() = default;

    // False for the absent library: the game then never calls it.
    virtual bool IsPresent() const = 0;

    // Platform class.
    virtual bool GetSwitchState(const std::string& key) = 0;
    virtual std::string GetVexaRemoteConfigString(const std::string& key) = 0;
    virtual std::string GetChannelName() = 0;
    virtual void CustomEvent(const std::string& eventName) = 0;
    virtual void Share() = 0;
    virtual void GotoMarket() = 0;
    virtual void ShowGameCenter() = 0;
    virtual void LeisureGameSubject() = 0;
    virtual void ShowUserProtocolDetail() = 0;
    virtual void ShowPrivacyPolicyDetail() = 0;
    virtual void ShowPrivacyPolicy() = 0;
    virtual void ShowChildUserProtocolDetail() = 0;
    virtual void ShowChildPrivacyPolicyDetail() = 0;
    virtual void OnLevelStart(const std::string& levelId) = 0;
    virtual void OnLevelGiveUp(const std::string& levelId) = 0;
    virtual void OnLevelFailed(const std::string& levelId) = 0;
    virtual void OnLevelFinish(const std::string& levelId) = 0;
    virtual void OnUnlockLevel(const std::string& levelId) = 0;
    virtual void SetBlockAd(bool block) = 0;
    virtual void SetPlayingGame(bool playing) = 0;
    virtual void ExitSDK() = 0;

    // Advert class.
    virtual bool HasVideo(const std::string& placement) = 0;
    // Plays a video; a watched rewarded one is answered with OnFinishWatchVideo to the bridge.
    virtual void ShowVideo(const std::string& placement, bool rewarded) = 0;
    virtual void ShowInterstitialVideoAd(const std::string& placement) = 0;
    virtual void GameUiShow(const std::string& placement) = 0;
    virtual void GameUiClick(const std::string& placement) = 0;

    // Activity class: answered with OnDebug and OnUseSdk to the boot object.
    virtual void RequestStartupFlags() = 0;

    // The installed library; the absent one until Install.
    static PlatformSdk& Instance();
    // Null puts the absent library back.
    static void Install(std::unique_ptr<PlatformSdk> sdk);
};
