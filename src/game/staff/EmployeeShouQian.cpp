/*
 * Fills in the chore loop for coins: CoinThrower names the nearest one as the job and takes it
 * back at the finish.
 */
#include "game/staff/EmployeeShouQian.h"

#include "game/economy/CoinThrower.h"
#include "game/economy/DropCoin.h"
#include "game/run/RunState.h"
#include "game/staff/EmployeeFields.h"
#include "game/staff/EmployeeManager.h"

REGISTER_COMPONENT(EmployeeShouQian) {
    RegisterEmployeeFields(type);
    type.Field("shouqian", &EmployeeShouQian::shouqian);
}

engine::Component* EmployeeShouQian::FindJob() {
    return CoinThrower::Instance ? CoinThrower::Instance->FindNearbyCoin(transform()) : nullptr;
}

void EmployeeShouQian::FinishJob(engine::Component* target) {
    auto* coin = dynamic_cast<DropCoin*>(target);
    // Also covers a coin destroyed during the animation, which arrives as null.
    if (coin == nullptr || !CoinThrower::Instance)
        return;
    RunState& run = RunState::Instance();
    // Whether the coin counted is read from the run's collected total: a recycle that leaves it
    // unchanged adds no group.
    const int64_t before = run.coins.collected;
    CoinThrower::Instance->RecycleCoin(coin);
    if (run.coins.collected != before)
        ++run.staff.coinGroupsCollected;
}
