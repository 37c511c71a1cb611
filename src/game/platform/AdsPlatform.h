#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/platform/AdsType.h"

namespace engine {
class Button;
}

// Rewarded adverts. The reward step of the last request is the one pending reward; the
// library's OnFinishWatchVideo (sent to the bridge object, which carries this component) runs
// it once. Without the library every advert counts as watched at once.
//
//   AdsPlatform::ShowRewardedAdvert(AdsPlatform::PAGE_TIP, [] { ...pay...;
//       AdsPlatform::OnAdsFinishCall(AdsType::qianxiangshuangbei); });
class AdsPlatform : public engine::Component {
  public:
    static constexpr const char* PAGE_ADVERTISE = "advertise";
    static constexpr const char* PAGE_ADORN = "adorn";
    static constexpr const char* PAGE_MONEY = "money";
    static constexpr const char* PAGE_TIP = "tip";
    static constexpr const char* PAGE_RECORD = "record";
    static constexpr const char* kNotReadyTip = "广告还没有准备好!";

    // The pending reward step; at most one.
    static inline std::function<void()> FinishWatchVideo;

    static bool HasVideo(const std::string& placement);
    // Makes `callback` the pending reward (replacing any earlier one) and plays the video;
    // without the library the callback runs at once.
    static void ShowVideo(const std::string& placement, std::function<void()> callback,
                          bool rewarded = true);
    static void ShowInterstitialVideoAd(const std::string& placement);
    // What every advert button does when tapped: the reward at once without the library, the
    // tip "广告还没有准备好!" when no advert is ready, else the video with the reward pending.
    static void ShowRewardedAdvert(const std::string& placement, std::function<void()> reward);
    // Hidden while adverts are not offered; greyed and not clickable while none is ready.
    static void SetAdButtonState(engine::Button& button, const std::string& placement);
    // The bookkeeping after every rewarded advert.
    static void OnAdsFinishCall(AdsType adsType);

    // The library's message: the pending advert was watched.
    void OnFinishWatchVideo(const std::string& text);

    static void ResetForTests();

    void Awake() override;

  private:
    static void RunReward(const std::function<void()>& reward);
};
