/*
 * Keeps the member walking between random points and drops tips on a timer. StartWork picks a
 * point and passes itself on as the arrival callback, so one arrival begins the next walk, and
 * StartRest leads into the same loop. The tip coroutine starts in OnEnable and runs independently
 * of the walking.
 */
#include "game/staff/EmployeeHushi.h"

#include "engine/assets/FieldContext.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/economy/CoinThrower.h"
#include "game/run/RunState.h"
#include "game/staff/EmployeeFields.h"
#include "game/staff/EmployeeManager.h"

REGISTER_COMPONENT(EmployeeHushi) {
    RegisterEmployeeFields(type);
    type.Custom("WanderArea",
                [](EmployeeHushi& nurse, const engine::Json& v, const engine::FieldContext& ctx) {
                    // [x, y, width, height]
                    if (engine::fieldio::ArraySize(v, ctx) != 4)
                        ctx.Fail("WanderArea needs [x, y, width, height]");
                    float values[4];
                    for (size_t i = 0; i < 4; ++i) {
                        values[i] = engine::fieldio::ReadFloat(engine::fieldio::ArrayItem(v, i),
                                                               engine::fieldio::Item(ctx, i));
                    }
                    nurse.WanderArea = {values[0], values[1], values[2], values[3]};
                });
}

void EmployeeHushi::StartWork() {
    AbstractEmployee::StartWork();
    if (!character)
        return;
    if (character->avatar)
        character->avatar->autoSwitchIdleWalk = true;
    // A WanderArea of [2, 3, 4, 1] gives an x between 2 and 6 and a y between 3 and 4.
    const engine::Vec2 spot{engine::Random::Range(WanderArea.x, WanderArea.x + WanderArea.width),
                            engine::Random::Range(WanderArea.y, WanderArea.y + WanderArea.height)};
    const engine::Ref<EmployeeHushi> self(this);
    character->SetDestination(spot, [self] {
        if (self)
            self->StartWork();
    });
}

// The nurse never rests.
void EmployeeHushi::StartRest() {
    StartWork();
}

void EmployeeHushi::OnEnable() {
    StartCoroutine(Tips());
}

engine::Routine EmployeeHushi::Tips() {
    while (true) {
        // The wait comes first, so no coin falls at the moment the member appears.
        co_await engine::WaitForSeconds(kTipSeconds);
        // Without a thrower the turn is skipped whole: no tip is counted and the next coin keeps
        // its side.
        if (!CoinThrower::Instance)
            continue;
        CoinThrower::Instance->ThrowCoin(kTip, kTipGroup, transform().position(), nextTipToRight);
        nextTipToRight = !nextTipToRight;
        ++RunState::Instance().staff.tips;
    }
}
