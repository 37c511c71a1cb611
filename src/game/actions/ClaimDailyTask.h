#pragma once

#include "game/actions/PlayerAction.h"
#include "game/save/TaskReward.h"

// Claiming a finished daily task: it counts towards the task of finishing the others (unless
// it is that task), pays acorns or prestige and is marked claimed. Reward() says what was paid.
class ClaimDailyTask : public PlayerAction {
  public:
    explicit ClaimDailyTask(int id);

    Refusal Check() const override;
    const TaskReward& Reward() const { return reward_; }

  protected:
    void Apply() override;
    void Announce() override;

  private:
    int id_;
    TaskReward reward_;
};
