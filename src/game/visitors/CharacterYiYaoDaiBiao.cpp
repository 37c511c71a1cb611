/*
 * Offers a reward during a timed stay: Enter starts the timer, and a tap passes the visitor to
 * showOffer. WaitForOffer stops the timer, and StartReward throws the coins one after another
 * before calling Exit.
 */
#include "game/visitors/CharacterYiYaoDaiBiao.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/economy/CoinThrower.h"
#include "game/floor/AbstractCharacter.h"

REGISTER_COMPONENT(CharacterYiYaoDaiBiao) {
    type.Field("groupId", &CharacterYiYaoDaiBiao::groupId)
        .Field("character", &CharacterYiYaoDaiBiao::character);
}

namespace {
// Beside it (they hop on to the left), so that they do not cover the figure.
constexpr engine::Vec3 kThrowOffset{-0.7f, 0.6f, 0};
}  // namespace

std::vector<int64_t> CharacterYiYaoDaiBiao::RewardCoins(int64_t rewardedValue) {
    const int64_t each = rewardedValue / kCoins;
    std::vector<int64_t> coins(kCoins, each);
    // The remainder goes into the last coin so that the sum is exact: 1234 gives nine coins of 123
    // and one of 127.
    coins.back() += rewardedValue % kCoins;
    return coins;
}

void CharacterYiYaoDaiBiao::Enter(float dur) {
    AbstractGuest::Enter(dur);
    Invoke("Exit", duration, [this] {
        ++stats().leftByTime;
        Exit();
    });
}

void CharacterYiYaoDaiBiao::Exit() {
    AbstractGuest::Exit();
}

void CharacterYiYaoDaiBiao::OnTap() {
    engine::Log::Info("点击医药代表");
    // The function is empty while no window has set it, and a tap then does nothing.
    if (showOffer)
        showOffer(*this);
}

void CharacterYiYaoDaiBiao::WaitForOffer() {
    // Drops the stay timer, so from here on it leaves only when Exit is called, by StartReward's
    // routine or from outside.
    CancelInvoke();
}

void CharacterYiYaoDaiBiao::StartReward(int64_t rewardedValue) {
    StartCoroutine(ieRewarded(rewardedValue));
}

engine::Routine CharacterYiYaoDaiBiao::ieRewarded(int64_t rewardedValue) {
    for (const int64_t price : RewardCoins(rewardedValue)) {
        if (CoinThrower::Instance) {
            CoinThrower::Instance->ThrowCoin(price, kPayGroup,
                                             transform().position() + kThrowOffset, false);
            stats().acorns += price;
        }
        co_await engine::WaitForSeconds(kCoinGap);
    }
    Exit();
}
