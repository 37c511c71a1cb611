#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"
#include "game/actions/PlayerAction.h"

// Taking the tip box's acorns: its balance `multiple` times over (1 received, 2 after the
// doubling advert) into the wallet, the box emptied and stamped `now`. Tips are not collected
// money: no ShouQian. Paid() says what was paid. An empty box is refused (notClaimable).
class TipBoxPayout : public PlayerAction {
  public:
    TipBoxPayout(int multiple, engine::DateTime now);

    Refusal Check() const override;
    int64_t Paid() const { return paid_; }

  protected:
    void Apply() override;

  private:
    int multiple_;
    engine::DateTime now_;
    int64_t paid_ = 0;
};
