#pragma once

#include "game/actions/PlayerAction.h"
#include "game/save/TaskReward.h"

struct MainTask;

// Claiming the current main task once it is finished: it is marked claimed, the chain moves to
// the next task and the reward is paid. Reward() says what was paid, for the fly effect.
class ClaimMainTask : public PlayerAction {
  public:
    Refusal Check() const override;
    const TaskReward& Reward() const { return reward_; }

  protected:
    void Apply() override;
    void Announce() override;

  private:
    const MainTask* Current() const;

    TaskReward reward_;
};
