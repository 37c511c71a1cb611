/*
 * Carries a rewarded advert from request to reward. On a phone ShowVideo parks the callback in
 * FinishWatchVideo and calls PlatformSdk; the library's message later brings it back through
 * OnFinishWatchVideo. On other platforms the reward runs within the call. Both ways end in
 * RunReward, and RunState holds the counts of requests and rewards.
 */
#include "game/platform/AdsPlatform.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/HandleManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/KorvuManager.h"
#include "game/platform/PhonePlatform.h"
#include "game/platform/PlatformSdk.h"
#include "game/run/RunState.h"

REGISTER_COMPONENT(AdsPlatform) {}

void AdsPlatform::Awake() {
    // Ties the library's message to the pending reward; on a phone the reward waits for it.
    OnMessage("OnFinishWatchVideo", [this](const std::string& text) { OnFinishWatchVideo(text); });
}

void AdsPlatform::ResetForTests() {
    FinishWatchVideo = nullptr;
}

bool AdsPlatform::HasVideo(const std::string& placement) {
    return !MyTools::IsPhonePlatform() || PlatformSdk::Instance().HasVideo(placement);
}

void AdsPlatform::RunReward(const std::function<void()>& reward) {
    // Counted even when the reward step is empty.
    ++RunState::Instance().ads.rewarded;
    if (reward)
        reward();
}

void AdsPlatform::ShowVideo(const std::string& placement, std::function<void()> callback,
                            bool rewarded) {
    ++RunState::Instance().ads.requested;
    FinishWatchVideo = std::move(callback);
    if (MyTools::IsPhonePlatform()) {
        KorvuManager::Instance();  // the receiver of the library's answer
        KorvuManager::GameUiClick(placement);
        PlatformSdk::Instance().ShowVideo(placement, rewarded);
        return;
    }
    // A copy: the reward step may ask for the next advert.
    const std::function<void()> pending = FinishWatchVideo;
    RunReward(pending);
}

void AdsPlatform::ShowInterstitialVideoAd(const std::string& placement) {
    if (!MyTools::IsPhonePlatform() || !KorvuManager::isIncludeAd)
        return;
    PlatformSdk::Instance().ShowInterstitialVideoAd(placement);
}

void AdsPlatform::ShowRewardedAdvert(const std::string& placement, std::function<void()> reward) {
    // This path doesn't go through ShowVideo, so it counts the request itself and leaves
    // FinishWatchVideo alone.
    if (!MyTools::IsPhonePlatform()) {
        ++RunState::Instance().ads.requested;
        RunReward(reward);
        return;
    }
    // Here the reward is dropped and no request is counted; an earlier pending reward stays in
    // place.
    if (!HasVideo(placement)) {
        HandleManager::OnShowTips(kNotReadyTip);
        return;
    }
    ShowVideo(placement, std::move(reward));
}

void AdsPlatform::OnFinishWatchVideo(const std::string&) {
    // Nothing is pending, for instance when the message comes twice, so one request pays once.
    if (!FinishWatchVideo)
        return;
    const std::function<void()> pending = std::move(FinishWatchVideo);
    // Emptied before the reward runs: the step may ask for another advert, and clearing afterwards
    // would wipe that new callback. A moved-from function isn't certain to be empty either.
    FinishWatchVideo = nullptr;
    RunReward(pending);
}

void AdsPlatform::SetAdButtonState(engine::Button& button, const std::string& placement) {
    engine::GameObject& object = button.gameObject();
    if (!KorvuManager::Instance().CanBeShowRewardAds()) {
        object.SetActive(false);
        return;
    }
    object.SetActive(true);
    const bool ready = HasVideo(placement);
    button.SetInteractable(ready);
    for (engine::Image* image : object.GetComponentsInChildren<engine::Image>(true))
        image->grey = !ready;
    for (engine::Text* text : object.GetComponentsInChildren<engine::Text>(true))
        text->grey = !ready;
    if (ready)
        KorvuManager::GameUiShow(placement);
}

void AdsPlatform::OnAdsFinishCall(AdsType) {
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    // Has to come before the events, which compare the saved counters with exact values: a new
    // user's first advert raises the count to 1, and only then does firstday_ads_RV_complete1
    // match.
    analytics.SetRVADS();
    analytics.OnAnalytcsEvents(AnalyticsType::firstday_ads_RV_complete1);
    analytics.OnAnalytcsEvents(AnalyticsType::firstday_ads_RV_complete5);
    analytics.OnAnalytcsEvents(AnalyticsType::quest_reward_free_10RV);
}
