#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/platform/PlatformSdk.h"
#include "game/platform/SimSdkConfig.h"

// A stand-in for the publisher's library inside the game (--sdk sim), so the advert, switch
// and analytics roads can be played on the desktop:
// - adverts are ready config.advertReadySeconds after the run starts; once they are and the
//   bridge object exists, it is told OnIncludeAd "true";
// - ShowVideo covers the screen with a counting-down advert for config.advertSeconds (real
//   seconds) and then answers OnFinishWatchVideo to the bridge; a request while one plays is
//   ignored, as a real library does;
// - switches and remote texts come from the config; CustomEvent appends a line
//   "<device time>\t<event>" to analytics.log in the data folder;
// - the flag request answers OnDebug / OnUseSdk to the boot object, GotoMarket answers
//   OnRateRewarde and Share OnShareRewarde (the player comes back at once); ExitSDK quits.
// Every call is also noted in calls(), and in the log at info level.
class SimSdk : public PlatformSdk {
  public:
    static constexpr const char* kAnalyticsFile = "analytics.log";

    SimSdk(SimSdkConfig config, std::filesystem::path dataDir);

    bool IsPresent() const override { return true; }

    bool GetSwitchState(const std::string& key) override;
    std::string GetVexaRemoteConfigString(const std::string& key) override;
    std::string GetChannelName() override;
    void CustomEvent(const std::string& eventName) override;
    void Share() override;
    void GotoMarket() override;
    void ShowGameCenter() override { Note("ShowGameCenter"); }
    void LeisureGameSubject() override { Note("LeisureGameSubject"); }
    void ShowUserProtocolDetail() override { Note("ShowUserProtocolDetail"); }
    void ShowPrivacyPolicyDetail() override { Note("ShowPrivacyPolicyDetail"); }
    void ShowPrivacyPolicy() override { Note("ShowPrivacyPolicy"); }
    void ShowChildUserProtocolDetail() override { Note("ShowChildUserProtocolDetail"); }
    void ShowChildPrivacyPolicyDetail() override { Note("ShowChildPrivacyPolicyDetail"); }
    void OnLevelStart(const std::string& levelId) override { Note("OnLevelStart " + levelId); }
    void OnLevelGiveUp(const std::string& levelId) override { Note("OnLevelGiveUp " + levelId); }
    void OnLevelFailed(const std::string& levelId) override { Note("OnLevelFailed " + levelId); }
    void OnLevelFinish(const std::string& levelId) override { Note("OnLevelFinish " + levelId); }
    void OnUnlockLevel(const std::string& levelId) override { Note("OnUnlockLevel " + levelId); }
    void SetBlockAd(bool block) override { Note(block ? "SetBlockAd true" : "SetBlockAd false"); }
    void SetPlayingGame(bool playing) override {
        Note(playing ? "SetPlayingGame true" : "SetPlayingGame false");
    }
    void ExitSDK() override;

    bool HasVideo(const std::string& placement) override;
    void ShowVideo(const std::string& placement, bool rewarded) override;
    void ShowInterstitialVideoAd(const std::string& placement) override;
    void GameUiShow(const std::string& placement) override { Note("GameUiShow " + placement); }
    void GameUiClick(const std::string& placement) override { Note("GameUiClick " + placement); }

    void RequestStartupFlags() override;

    const SimSdkConfig& config() const { return config_; }
    const std::vector<std::string>& calls() const { return calls_; }
    bool advertShowing() const { return static_cast<bool>(advert_); }
    const std::filesystem::path& analyticsFile() const { return analyticsFile_; }

  private:
    void Note(std::string call);
    // The persistent helper object that tells the bridge when adverts are ready.
    void EnsureRunner();

    SimSdkConfig config_;
    std::filesystem::path analyticsFile_;
    std::vector<std::string> calls_;
    engine::Ref<engine::GameObject> runner_;
    engine::Ref<engine::GameObject> advert_;
};
