#pragma once

#include "game/actions/PlayerAction.h"

struct Illness;

// Learning an illness (level 0 to 1) or upgrading it by one level, for the acorns of the row of
// its current level, which also names the prestige the player needs.
class LearnIllness : public PlayerAction {
  public:
    explicit LearnIllness(int group);

    Refusal Check() const override;

  protected:
    void Apply() override;
    void Announce() override;

  private:
    // The row of the current level, or null when the group or its level is unknown.
    const Illness* CurrentRow() const;

    int group_;
};
