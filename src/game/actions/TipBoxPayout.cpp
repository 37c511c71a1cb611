/*
 * Pays out the tip box and empties it; a multiple below 1 counts as 1.
 */
#include "game/actions/TipBoxPayout.h"

#include <algorithm>

#include "game/save/BeanManager.h"

TipBoxPayout::TipBoxPayout(int multiple, engine::DateTime now)
    : multiple_(std::max(multiple, 1)), now_(now) {}

Refusal TipBoxPayout::Check() const {
    return BeanManager::Instance().TipBalance() > 0 ? Refusal::none : Refusal::notClaimable;
}

void TipBoxPayout::Apply() {
    BeanManager& store = BeanManager::Instance();
    // Widened before multiplying: 1,500,000,000 doubled would not fit in 32 bits.
    paid_ = int64_t{store.TipBalance()} * multiple_;
    store.AddPlayerSilver(paid_);
    store.SetTipBalance(0);
    store.SetTipTimestamp(now_);
}
