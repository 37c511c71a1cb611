/*
 * Gives PlatformSdk a do-nothing implementation, so that callers of PlatformSdk::Instance() have
 * an object to call even when no library is installed. Its queries return false or empty text and
 * its actions return without sending any engine message.
 */
#pragma once

#include "game/platform/PlatformSdk.h"

// No publisher library (--sdk none, the desktop default). The game's wrappers never call it
// since IsPresent is false; if something does, it answers like a library with nothing to say.
class NoSdk : public PlatformSdk {
  public:
    bool IsPresent() const override { return false; }

    // Differs from KorvuManager::GetSwitchState, whose fallback is true: asked through the wrapper
    // a switch is on, asked here it is off.
    bool GetSwitchState(const std::string&) override { return false; }
    std::string GetVexaRemoteConfigString(const std::string&) override { return ""; }
    std::string GetChannelName() override { return ""; }
    void CustomEvent(const std::string&) override {}
    void Share() override {}
    void GotoMarket() override {}
    void ShowGameCenter() override {}
    void LeisureGameSubject() override {}
    void ShowUserProtocolDetail() override {}
    void ShowPrivacyPolicyDetail() override {}
    void ShowPrivacyPolicy() override {}
    void ShowChildUserProtocolDetail() override {}
    void ShowChildPrivacyPolicyDetail() override {}
    void OnLevelStart(const std::string&) override {}
    void OnLevelGiveUp(const std::string&) override {}
    void OnLevelFailed(const std::string&) override {}
    void OnLevelFinish(const std::string&) override {}
    void OnUnlockLevel(const std::string&) override {}
    void SetBlockAd(bool) override {}
    void SetPlayingGame(bool) override {}
    void ExitSDK() override {}

    bool HasVideo(const std::string&) override { return false; }
    // No OnFinishWatchVideo follows, so code that waits for it after a direct call gets no answer.
    void ShowVideo(const std::string&, bool) override {}
    void ShowInterstitialVideoAd(const std::string&) override {}
    void GameUiShow(const std::string&) override {}
    void GameUiClick(const std::string&) override {}

    // Neither OnDebug nor OnUseSdk reaches the boot object.
    void RequestStartupFlags() override {}
};
