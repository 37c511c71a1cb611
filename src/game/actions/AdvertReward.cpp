/*
 * Runs the offer's reward step, if it has one, then the advert's bookkeeping, in the same Apply.
 */
#include "game/actions/AdvertReward.h"

#include <utility>

#include "game/platform/AdsPlatform.h"

AdvertReward::AdvertReward(AdsType type, std::function<void()> pay)
    : type_(type), pay_(std::move(pay)) {}

void AdvertReward::Apply() {
    if (pay_) {
        pay_();
    }
    AdsPlatform::OnAdsFinishCall(type_);
}
