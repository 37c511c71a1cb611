#pragma once

#include "game/actions/PlayerAction.h"
#include "game/save/TaskReward.h"

// Claiming the tier an achievement group has reached: the group moves to its next tier and the
// tier's acorns or prestige are paid. Reward() says what was paid.
class ClaimAchievement : public PlayerAction {
  public:
    explicit ClaimAchievement(int group);

    Refusal Check() const override;
    const TaskReward& Reward() const { return reward_; }

  protected:
    void Apply() override;
    void Announce() override;

  private:
    int group_;
    TaskReward reward_;
};
